/*
 * Drives buttons, toggles, sliders and dropdowns with injected pointer events, then checks their
 * state, the events they raise and the tint on their renderers. Button and toggle listeners append
 * to a shared log, which shows both what fired and in which order. Timed fades and a toggle
 * group's first choice happen during Player::Step, so a test has to call Frame before it reads
 * them, while clicks and value changes take effect within the call. The toggle tests reuse the
 * fixture and add a group of three. Positions are screen pixels, with the canvas centre at (540,
 * 960).
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace uitest {
namespace {

class SelectableTest : public UITest {
protected:
    Ref<EventSystem> es;
    Ref<GameObject> canvas;
    // Holds the names of clicked buttons or, in the toggle tests, entries such as "2:on".
    std::vector<std::string> log;
    void SetUp() override {
        UITest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // The Image goes on before the Button, because the button picks up the object's graphic as its
    // tint target when it is added. The listener copies the name, since the argument may be gone
    // by the time of a click.
    Ref<Button> MakeButton(const std::string& name, Vector2 pos = {}) {
        auto go = MakeBox(name, canvas, {200, 100}, pos);
        go->AddComponent<Image>();
        auto b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name); });
        return b;
    }
    static void Frame(float dt = 0.05f) { Player::Step(dt); }
    static void ExpectColor(Color c, Color e) {
        EXPECT_NEAR(c.r, e.r, 1e-5f);
        EXPECT_NEAR(c.g, e.g, 1e-5f);
        EXPECT_NEAR(c.b, e.b, 1e-5f);
        EXPECT_NEAR(c.a, e.a, 1e-5f);
    }
};

TEST_F(SelectableTest, ButtonTintFadesOverItsDurationOnUnscaledTime) {
    auto b = MakeButton("Play");
    // A reference, so that each later read sees the current tint.
    auto& cr = b->targetGraphic()->canvasRenderer();
    ColorBlock cb = b->colors();
    cb.highlightedColor = Color(1, 0, 0, 1);
    cb.pressedColor = Color(0, 0, 1, 1);
    cb.fadeDuration = 0.1f;
    b->set_colors(cb);
    ExpectColor(cr.GetColor(), Color::white());
    Time::set_timeScale(0); // a paused game still fades its buttons
    es->InjectPointerMove(-1, {540, 960});
    // Hovering only starts the fade; the colour moves with the next frame.
    ExpectColor(cr.GetColor(), Color::white());
    Frame(0.05f);
    // 0.05 s of a 0.1 s fade is halfway from white to red.
    ExpectColor(cr.GetColor(), Color(1, 0.5f, 0.5f, 1));
    Frame(0.05f);
    ExpectColor(cr.GetColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(b->targetGraphic()->isFading());
    // Pressing fades from where the colour is towards the pressed colour; the multiplier applies.
    cb.colorMultiplier = 2;
    b->set_colors(cb);
    Frame(0.1f);
    es->InjectPointerDown(-1, {540, 960});
    Frame(0.025f);
    // The fade starts at the highlighted colour times 2, (2, 0, 0, 2), and heads for (0, 0, 2, 2).
    // After 0.025 of 0.1 s it is a quarter of the way: (1.5, 0, 0.5, 2).
    ExpectColor(cr.GetColor(), Color(1.5f, 0, 0.5f, 2));
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    es->InjectPointerUp(-1, {540, 960});
    EXPECT_EQ(log, std::vector<std::string>{"Play"});
    // The button keeps the selection after the click; a press elsewhere drops it.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
    es->InjectPointerDown(-1, {10, 10});
    es->InjectPointerUp(-1, {10, 10});
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
    // The graphic's own colour is left alone; the renderer colour carries the tint.
    ExpectColor(b->targetGraphic()->color(), Color::white());
}

TEST_F(SelectableTest, ScaledFadesFreezeWhilePaused) {
    auto go = MakeBox("G", canvas, {10, 10});
    auto img = go->AddComponent<Image>();
    // The last argument is false, so this fade follows the time scale and stands still while that
    // is 0.
    img->CrossFadeAlpha(0, 1.0f, false);
    Time::set_timeScale(0);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(img->canvasRenderer().GetAlpha(), 1);
    Time::set_timeScale(1);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(img->canvasRenderer().GetAlpha(), 0.5f);
    img->CrossFadeColor(Color(0, 0, 0, 1), 0, true, false); // instant, colour only
    // The target's alpha of 1 is ignored, so the 0.5 left by the alpha fade stays. A duration of 0
    // applies within the call, without a frame.
    ExpectColor(img->canvasRenderer().GetColor(), Color(0, 0, 0, 0.5f));
}

TEST_F(SelectableTest, DisabledButtonsAndGroupsTakeNoClicks) {
    auto b = MakeButton("Pause");
    b->set_interactable(false);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    Frame(0.1f);
    ExpectColor(b->targetGraphic()->canvasRenderer().GetColor(), b->colors().disabledColor);
    es->Click({540, 960});
    EXPECT_TRUE(log.empty());
    b->set_interactable(true);
    auto group = canvas->AddComponent<CanvasGroup>();
    // The group sits on the canvas, above the button, and blocks the click although the button
    // itself is interactable.
    group->interactable = false;
    es->Click({540, 960});
    EXPECT_TRUE(log.empty());
    group->interactable = true;
    es->Click({540, 960});
    EXPECT_EQ(log.size(), 1u);
    // A listener removed by its token is not called; a throwing one does not stop the others.
    auto token = b->onClick.AddListener([this] { log.push_back("removed"); });
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([this] { log.push_back("after"); });
    EXPECT_TRUE(b->onClick.RemoveListener(token));
    // The capture has to exist before the click, because the exception is caught and logged while
    // the listeners run.
    Log::Capture capture;
    es->Click({540, 960});
    // The first "Pause" comes from the earlier click that got through, the second from this one.
    EXPECT_EQ(log, (std::vector<std::string>{"Pause", "Pause", "after"}));
    EXPECT_TRUE(capture.Contains("boom"));
}

class ToggleTest : public SelectableTest {
protected:
    Ref<ToggleGroup> group;
    std::vector<Ref<Toggle>> toggles;
    // Builds three toggles in a row, each with a check mark that fades with its state. The marks
    // ignore raycasts, so a press lands on the toggle's own Image. With allowSwitchOff false the
    // group insists on one toggle being on.
    void MakeGroup(bool allowSwitchOff) {
        group = canvas->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            auto go = MakeBox("T" + std::to_string(i), canvas, {100, 100}, {-200.0f + 200.0f * i, 0});
            go->AddComponent<Image>();
            auto check = MakeBox("Check", go, {50, 50});
            auto mark = check->AddComponent<Image>();
            mark->set_raycastTarget(false);
            auto t = go->AddComponent<Toggle>();
            t->graphic = mark;
            t->set_group(group);
            t->onValueChanged.AddListener([this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(t);
        }
    }
    // Screen centre of toggle i: 540 - 200 + 200 * i, so 340, 540 and 740. It must match the
    // positions given in MakeGroup.
    Vector2 At(int i) const { return {340.0f + 200.0f * i, 960}; }
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    MakeGroup(false);
    Frame();
    EXPECT_TRUE(toggles[0]->isOn()); // the group turns the first on when none is
    EXPECT_EQ(log, std::vector<std::string>{"0:on"});
    log.clear();
    es->Click(At(2));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0:off", "2:on"}));
    EXPECT_FALSE(toggles[0]->isOn());
    log.clear();
    es->Click(At(2)); // the only one on stays on, silently
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(log.empty());
    // Skipping the notification does not skip the group rule: toggle 2 still goes off, and neither
    // change reaches the log.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(group->GetFirstActiveToggle().get(), toggles[1].get());
    // The check mark fades out with the toggle turning off.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(toggles[2]->graphic->canvasRenderer().GetAlpha(), 0);
    EXPECT_FLOAT_EQ(toggles[1]->graphic->canvasRenderer().GetAlpha(), 1);
}

TEST_F(ToggleTest, SwitchOffAllowedLetsTheLastGoOff) {
    MakeGroup(true);
    Frame();
    // When switching off is allowed, a frame does not turn the first toggle on.
    EXPECT_FALSE(group->AnyTogglesOn());
    es->Click(At(1));
    es->Click(At(1));
    EXPECT_EQ(log, (std::vector<std::string>{"1:on", "1:off"}));
    toggles[0]->set_isOn(true);
    // This turns toggle 0 off again, as the group still permits only one on at a time.
    toggles[2]->set_isOn(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle leaving the group no longer affects the others.
    toggles[0]->set_group(nullptr);
    toggles[0]->set_isOn(true);
    toggles[1]->set_isOn(true);
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(SelectableTest, SliderClampsRoundsAndFollowsTheDrag) {
    auto go = MakeBox("Slider", canvas, {200, 20}); // x from 440 to 640
    go->AddComponent<Image>();
    auto s = go->AddComponent<Slider>();
    std::vector<float> values;
    auto token = s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->set_maxValue(10);
    s->set_value(3.5f);
    s->set_value(3.5f);
    s->set_value(20);
    s->SetValueWithoutNotify(1);
    // Four writes give two events: the repeated 3.5 changes nothing, 20 is clamped to the maximum
    // of 10, and the last write is silent.
    EXPECT_EQ(values, (std::vector<float>{3.5f, 10}));
    s->set_wholeNumbers(true);
    s->set_value(3.6f);
    // Whole numbers round to the nearest, so 3.6 becomes 4, which is 0.4 of the range 0 to 10.
    EXPECT_FLOAT_EQ(s->value(), 4);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.4f);
    s->set_wholeNumbers(false);
    values.clear();
    es->InjectPointerDown(0, {490, 960});
    // A press alone sets the value: (490 - 440) / 200 = 0.25 of 10. The later move to 700 is past
    // the right end at 640 and is held at 10.
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    es->InjectPointerMove(0, {700, 960});
    es->InjectPointerUp(0, {700, 960});
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10}));
    s->set_direction(Slider::Direction::RightToLeft);
    es->Click({490, 960});
    // Measured from the right end the same point is (640 - 490) / 200 = 0.75.
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    s->onValueChanged.RemoveListener(token);
    s->set_value(0);
    // The three are 2.5, 10 and 7.5; changing the direction raised no event, and the removed
    // listener missed the write of 0.
    EXPECT_EQ(values.size(), 3u);

    // Fill and handle follow the value.
    auto area = MakeRect("Fill Area", go, {0, 0}, {1, 1}, {0, 0});
    auto fill = MakeRect("Fill", area, {0, 0}, {1, 1}, {0, 0});
    auto handle = MakeBox("Handle", area, {20, 20});
    s->set_direction(Slider::Direction::LeftToRight);
    s->set_fillRect(Ref<RectTransform>(RT(fill)));
    s->set_handleRect(Ref<RectTransform>(RT(handle)));
    s->set_value(2.5f);
    // The value is carried by the anchors, so the fill ends and the handle sits at 0.25 of the
    // area: 440 + 50 = 490.
    ExpectV2(RT(fill)->anchorMax(), 0.25f, 1);
    ExpectV2(RT(handle)->anchorMin(), 0.25f, 0);
    EXPECT_NEAR(RT(handle)->position().x, 490, 1e-3f);
}

TEST_F(SelectableTest, DropdownShowsOptionsAndPicksOne) {
    auto go = MakeBox("Dropdown", canvas, {300, 60}); // y from 930 to 990
    go->AddComponent<Image>();
    auto dd = go->AddComponent<Dropdown>();
    auto caption = MakeRect("Label", go, {0, 0}, {1, 1}, {0, 0});
    dd->captionText = caption->AddComponent<Text>();
    // Keeps the label, which covers the whole box, from taking the click meant for the dropdown.
    dd->captionText->set_raycastTarget(false);
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&](std::int32_t v) { picked.push_back(v); });
    dd->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    EXPECT_EQ(dd->captionText->text(), "Easy");
    dd->set_value(2);
    dd->set_value(9); // clamped to the last, unchanged
    EXPECT_EQ(dd->captionText->text(), "Hard");
    // Only the write of 2 is reported: adding options sets the caption without an event, and 9 is
    // clamped to the 2 already chosen.
    EXPECT_EQ(picked, std::vector<int>{2});

    es->Click({540, 960});
    ASSERT_TRUE(dd->IsExpanded());
    auto items = dd->items();
    ASSERT_EQ(items.size(), 3u);
    // The list opens with the current value's item switched on.
    EXPECT_TRUE(items[2]->isOn());
    es->Click({540, 840}); // the second item, below the first at 900
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(dd->captionText->text(), "Normal");
    EXPECT_FALSE(dd->IsExpanded());
    Frame();
    // The items are destroyed by the time the frame ends, so the reference kept from the open list
    // now tests false.
    EXPECT_FALSE(items[0]);

    // A click outside the list closes it without a change.
    es->Click({540, 960});
    ASSERT_TRUE(dd->IsExpanded());
    es->Click({100, 100});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{2, 1}));
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(dd->captionText->text(), "");
    dd->set_value(1);
    // With no options left, a write has nothing to select and the value stays 0.
    EXPECT_EQ(dd->value(), 0);
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

TEST_F(SelectableTest, TargetGraphicDefaultsToTheObjectsGraphicUnlessSet) {
    auto a = MakeBox("A", canvas, {10, 10});
    a->AddComponent<Image>();
    EXPECT_TRUE(a->AddComponent<Button>()->targetGraphic());
    // Set to none before Awake (as a template may), it stays none and the tint does nothing.
    auto b = MakeBox("B", canvas, {10, 10}, {0, 200});
    // Inactive objects do not run Awake, which leaves time to set the target to none before the
    // default would be picked.
    b->SetActive(false);
    b->AddComponent<Image>();
    auto button = b->AddComponent<Button>();
    button->set_targetGraphic(nullptr);
    b->SetActive(true);
    EXPECT_FALSE(button->targetGraphic());
    button->set_interactable(false);
    Frame(0.2f);
    // The button is disabled and the frame is long enough for a fade, yet the Image stays white
    // because the button has no target to tint.
    ExpectColor(b->GetComponent<Image>()->canvasRenderer().GetColor(), Color::white());
}

} // namespace
} // namespace uitest
