/*
 * Drives the button, toggle, image and selector widgets through pointer events, direct calls and
 * stepped frames, then reads back what each left on its renderer, material or mesh. Button tests
 * share MakeButton, which builds a button over three images with fading switched off, so a tint
 * can be read right after a state change. The other tests build their own small objects. Order
 * matters in many of them: some widgets gather their graphics or create their material when first
 * enabled, so what exists before that moment decides the result.
 */
#include "framework/ui/ButtonWidgets.h"
#include "framework/ui/UICanvas.h"

#include "tests/framework/widgets/UiFixture.h"

using namespace game;
using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::Vector2;
using State = engine::Selectable::SelectionState;

namespace {

// Brings the state change into public reach, so tests can request a state directly, including ones
// that pointer events would not produce on demand.
template <typename TButton>
struct Exposed : TButton {
    using TButton::DoStateTransition;
};

class ButtonWidgetsTest : public widgettest::UiFixture {
protected:
    // A button object with an image of its own and two child images; its first state change
    // runs when the button is added.
    template <typename TButton>
    Ref<Exposed<TButton>> MakeButton() {
        auto root = HitImage("Button", {300, 300});
        // The children have to exist before the button is added, because MultiImageButton takes
        // its list of graphics at its first state change. An image added later is not in that
        // list.
        children = {HitImage("A", {50, 50}, {0, 0}, root->transform()), HitImage("B", {50, 50}, {0, 0}, root->transform())};
        self = root;
        auto button = root->gameObject()->template AddComponent<Exposed<TButton>>();
        auto colors = button->colors();
        // With no fade the tint has its final value at once, without stepping frames. A multiplier
        // of 1 makes it equal to the state's colour.
        colors.fadeDuration = 0;
        colors.colorMultiplier = 1;
        button->set_colors(colors);
        button->set_targetGraphic(root);
        return button;
    }
    // Reads the renderer's colour, which the transitions write. The image's own colour property is
    // separate and would not show a tint.
    static Color Tint(const Ref<engine::Image>& g) { return g->canvasRenderer().GetColor(); }

    // Both fields are refilled by each MakeButton call and describe the latest button.
    Ref<engine::Image> self;
    std::vector<Ref<engine::Image>> children;
};

} // namespace

TEST_F(ButtonWidgetsTest, MultiImageButtonTintsTheGraphicsItHadAtItsFirstChange) {
    auto button = MakeButton<MultiImageButton>();
    // Added after the first change, so it must keep its untouched white while the other three turn
    // to the pressed colour.
    auto late = HitImage("Late", {50, 50}, {0, 0}, button->transform());
    events->InjectPointerDown(0, Centre());
    Color pressed = button->colors().pressedColor;
    EXPECT_EQ(Tint(self), pressed);
    EXPECT_EQ(Tint(children[0]), pressed);
    EXPECT_EQ(Tint(children[1]), pressed);
    EXPECT_EQ(Tint(late), Color::white());
    events->InjectPointerUp(0, Centre());
    // Pressing the button also selects it, so on release it settles on the selected colour and not
    // on the normal one.
    EXPECT_EQ(Tint(children[1]), button->colors().selectedColor);

    // 9 is not a value of the state enum; it has no colour and must throw instead of tinting with
    // something arbitrary.
    EXPECT_THROW(button->DoStateTransition(static_cast<State>(9), true), std::out_of_range);
    button->transition = engine::Selectable::Transition::SpriteSwap;
    // This button handles colour tints; a request under another transition mode is an error and is
    // not silently ignored.
    EXPECT_THROW(button->DoStateTransition(State::Normal, true), std::logic_error);
}

TEST_F(ButtonWidgetsTest, InactiveOrTargetlessButtonsChangeNoColour) {
    auto button = MakeButton<MultiImageButton>();
    button->gameObject()->SetActive(false);
    button->DoStateTransition(State::Pressed, true); // object inactive
    EXPECT_EQ(Tint(children[0]), Color::white());
    button->gameObject()->SetActive(true);
    button->set_targetGraphic(nullptr);
    auto colors = button->colors();
    // Grey makes a stray tint visible. With a white normal colour, a button that wrongly tinted
    // without a target could not be told from one that did nothing.
    colors.normalColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->set_colors(colors);
    button->DoStateTransition(State::Pressed, true);
    EXPECT_EQ(Tint(children[0]), Color::white());
}

TEST_F(ButtonWidgetsTest, PolyImageButtonNeverTintsItsPolygonHitArea) {
    auto button = MakeButton<PolyImageButton>();
    auto area = Rect("Area", {100, 100}, {0, 0}, button->transform())->gameObject()->AddComponent<PolygonButtonImage>();
    auto late = HitImage("Late", {50, 50}, {0, 0}, button->transform()); // collected anew each time
    auto colors = button->colors();
    // The multiplier halves every channel, so a state colour of 1 gives a tint of 0.5. Even a
    // white state colour then differs from an untouched white renderer, which makes the check on
    // the hit area meaningful in each state.
    colors.colorMultiplier = 0.5f;
    button->set_colors(colors);
    const std::pair<State, Color> states[] = {{State::Normal, colors.normalColor},
                                              {State::Highlighted, colors.highlightedColor},
                                              {State::Pressed, colors.pressedColor},
                                              {State::Selected, colors.selectedColor},
                                              {State::Disabled, colors.disabledColor}};
    for (auto& [state, colour] : states) {
        button->DoStateTransition(state, true);
        EXPECT_EQ(Tint(children[0]), colour * 0.5f);
        EXPECT_EQ(Tint(late), colour * 0.5f);
        EXPECT_EQ(area->canvasRenderer().GetColor(), Color::white());
    }
}

TEST_F(ButtonWidgetsTest, PolygonHitAreaTakesOnlyPointsInsideItsPolygon) {
    auto rect = Rect("Diamond", {10, 10});
    auto polygon = rect->gameObject()->AddComponent<engine::PolygonCollider2D>();
    // A diamond 150 to either side and 100 up and down. A point is inside when |x|/150 + |y|/100
    // is at most 1.
    polygon->points = {{0, 100}, {150, 0}, {0, -100}, {-150, 0}};
    auto area = rect->gameObject()->AddComponent<PolygonButtonImage>();
    // The rectangle starts at 10 by 10 and takes the polygon's bounds: 150 - (-150) = 300 wide and
    // 100 - (-100) = 200 high. Without this the clicks below would miss the rectangle itself.
    area->RectFitPloy();
    EXPECT_EQ(rect->sizeDelta(), Vector2(300, 200));
    auto button = rect->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // 60/150 + 30/100 = 0.7, so the point is inside.
    events->Click(Centre() + Vector2(60, 30)); // inside the diamond
    EXPECT_EQ(clicks, 1);
    // 120/150 + 80/100 = 1.6, which is outside the polygon although both offsets are within the
    // half sizes of 150 and 100.
    events->Click(Centre() + Vector2(120, 80)); // inside the rectangle, outside the diamond
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(area->BuildMesh().currentVertCount(), 0);

    auto child = HitImage("Child", {10, 10}, {0, 0}, rect);
    // Children stop taking hits, so they cannot catch a click meant for the polygon. The area
    // itself has to stay a target or the button would receive nothing.
    area->CloseChildRaycastTarget();
    EXPECT_FALSE(child->raycastTarget());
    EXPECT_TRUE(area->raycastTarget());
}

TEST_F(ButtonWidgetsTest, InvisibleRaycastAreaTakesHitsAndDrawsNothing) {
    auto rect = Rect("Hit", {200, 200});
    auto hit = rect->gameObject()->AddComponent<UIRayCast>();
    auto button = rect->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    events->Click(Centre());
    EXPECT_EQ(clicks, 1);
    // The counts are taken after the click, so that only the two calls below are measured. Either
    // would normally mark a graphic for rebuilding; here the counters must not move.
    int vertices = hit->verticesDirtyCount, materials = hit->materialDirtyCount;
    hit->set_color(Color(1, 0, 0, 1));
    hit->SetAllDirty();
    EXPECT_EQ(hit->verticesDirtyCount, vertices);
    EXPECT_EQ(hit->materialDirtyCount, materials);
    EXPECT_EQ(hit->BuildMesh().currentVertCount(), 0);
}

TEST_F(ButtonWidgetsTest, ToggleSwitchesOnlyTheCheckMarkGroup) {
    auto root = Rect("Toggle", {100, 100});
    // The object stays inactive while it is wired up, so the toggle is first enabled with its
    // target, its check mark and its value already in place.
    root->gameObject()->SetActive(false);
    auto background = HitImage("Background", {100, 100}, {0, 0}, root);
    auto backgroundChild = HitImage("Icon", {10, 10}, {0, 0}, background->transform());
    auto check = HitImage("Check", {50, 50}, {0, 0}, background->transform());
    auto checkChild = HitImage("Tick", {10, 10}, {0, 0}, check->transform());
    auto toggle = root->gameObject()->AddComponent<MultiImageToggle>();
    toggle->set_targetGraphic(background);
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(true);
    root->gameObject()->SetActive(true);
    // The check mark and its child make two. The other group starts at the background and takes in
    // its whole tree, with the check mark's two images, hence four.
    EXPECT_EQ(toggle->OnGraphics().size(), 2u);
    EXPECT_EQ(toggle->OffGraphics().size(), 4u);
    // Only the check mark's group is switched off. The background and its icon stay enabled
    // although they share the larger group with it.
    toggle->set_isOn(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_FALSE(checkChild->enabled());
    EXPECT_TRUE(background->enabled());
    EXPECT_TRUE(backgroundChild->enabled());
    toggle->set_isOn(true);
    EXPECT_TRUE(checkChild->enabled());
    // Disabling detaches the toggle from its own value change, so turning it off afterwards leaves
    // the tick enabled.
    toggle->set_enabled(false); // no longer listening
    toggle->set_isOn(false);
    EXPECT_TRUE(checkChild->enabled());
}

TEST_F(ButtonWidgetsTest, OwnMaterialColourAfterTheFirstEnable) {
    auto rect = Rect("Img", {10, 10});
    // Inactive from the start, so the component is not enabled when added and the first colour
    // still goes to the ordinary property.
    rect->gameObject()->SetActive(false);
    auto image = rect->gameObject()->AddComponent<UIColorImage>();
    image->set_color(Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 1)); // never enabled: ordinary colour
    EXPECT_FALSE(image->hadCreateMat());
    rect->gameObject()->SetActive(true);
    ASSERT_TRUE(image->hadCreateMat());
    auto material = image->assignedMaterial();
    ASSERT_TRUE(material);
    EXPECT_NE(material, engine::Graphic::defaultGraphicMaterial());
    // A material of its own on the default UI shader, whose colour starts at the shader's white.
    EXPECT_EQ(material->shader, engine::Shader::Find("UI/Default")->name);
    // From the first enable on, the colour is read from and written to the material. The value set
    // earlier, (0.2, 0.4, 0.6), is not carried over.
    EXPECT_EQ(image->color(), Color::white());
    image->set_color(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    rect->gameObject()->SetActive(false);
    rect->gameObject()->SetActive(true);
    EXPECT_EQ(image->assignedMaterial(), material); // made once

    auto text = Rect("Txt", {10, 10})->gameObject()->AddComponent<UIColorText>();
    // This object is active, so adding the component has already made its material and the first
    // colour goes straight there.
    text->set_color(Color(0, 1, 0, 1));
    EXPECT_EQ(text->assignedMaterial()->GetColor("_Color"), Color(0, 1, 0, 1));
}

TEST_F(ButtonWidgetsTest, GradientSpreadsBottomToTopOverTheVertexColours) {
    auto rect = Rect("G", {100, 100});
    auto image = rect->gameObject()->AddComponent<engine::Image>();
    image->set_color(Color(1, 1, 1, 0.5f));
    auto gradient = rect->gameObject()->AddComponent<Gradient>();
    gradient->bottomColor = Color32(0, 0, 0, 255);
    gradient->topColor = Color32(255, 255, 255, 255);
    engine::VertexHelper vh = image->BuildMesh();
    ASSERT_GT(vh.currentVertCount(), 0);
    for (auto& v : vh.vertices()) {
        // The gradient is multiplied with the vertex colour, so the image's alpha survives: 0.5 of
        // 255 rounds to 128. Upper vertices become white and lower ones black, both with alpha
        // 128.
        Color32 expect = v.position.y > 0 ? Color32(255, 255, 255, 128) : Color32(0, 0, 0, 128);
        EXPECT_EQ(v.color, expect) << v.position.y;
    }
    gradient->set_enabled(false);
    engine::VertexHelper plain = image->BuildMesh();
    for (auto& v : plain.vertices()) EXPECT_EQ(v.color, Color32(255, 255, 255, 128));
}

TEST_F(ButtonWidgetsTest, ShaderDriversWriteOnlyChanges) {
    auto image = HitImage("Shine", {10, 10});
    auto material = std::make_shared<engine::Material>(engine::Shader::Register("UI/Shine")->name);
    image->set_material(material);
    auto shine = image->gameObject()->AddComponent<UIShineControl>();
    shine->Reset();
    auto glitch = image->gameObject()->AddComponent<UIMaterialControl>();
    glitch->Reset();
    // Set before the first frame, so that the value equals the driver's start value and nothing is
    // written to the material.
    glitch->GlitchAmount = 0;
    engine::Player::Step(0.02f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShineLocation"), 0.5f);
    EXPECT_FALSE(material->HasProperty("_GlitchAmount")); // 0 equals the start value
    // 9 is planted as a marker. A driver that wrote on every frame would put 0.5 back during the
    // next step.
    material->SetFloat("_ShineLocation", 9);
    engine::Player::Step(0.02f); // unchanged: not written again
    EXPECT_FLOAT_EQ(material->GetFloat("_ShineLocation"), 9);
    // Both values now differ from those last seen, so the next frame has to write both.
    shine->LocalValue = 0.25f;
    glitch->GlitchAmount = 3;
    engine::Player::Step(0.02f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShineLocation"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlitchAmount"), 3);
}

TEST_F(ButtonWidgetsTest, SelectorsSetSpriteAndColourByIndex) {
    auto image = HitImage("Badge", {10, 10});
    auto selector = image->gameObject()->AddComponent<ImageSelector>();
    // Builds a small sprite whose name comes through its texture; the lookup by "S" below depends
    // on that name.
    auto blank = [](const char* name) {
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        texture->set_name(name);
        return engine::Sprite::Create(texture);
    };
    auto s = blank("S"), a = blank("A");
    selector->Sprites = {s, a};
    selector->SetSprite(1); // no image set: nothing
    EXPECT_FALSE(image->sprite());
    // Reset picks up the image on the same object, after which the same call takes effect.
    selector->Reset();
    selector->SetSprite(1);
    EXPECT_EQ(image->sprite(), a);
    selector->SetSprite("S");
    EXPECT_EQ(image->sprite(), s);
    // An index past the end clears the sprite instead of throwing, unlike the colour selector
    // below.
    selector->SetSprite(5);
    EXPECT_FALSE(image->sprite());

    auto colours = image->gameObject()->AddComponent<ImageColorSelector>();
    colours->Colors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    // With no image set the colour selector throws, where the sprite selector does nothing.
    EXPECT_THROW(colours->SetColor(0), engine::MissingReferenceException);
    colours->Reset();
    colours->SetColor(1);
    EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
    // Two colours make 0 and 1 the valid indices; one past the end and -1 are both refused.
    EXPECT_THROW(colours->SetColor(2), std::out_of_range);
    EXPECT_THROW(colours->SetColor(-1), std::out_of_range);
}

TEST_F(ButtonWidgetsTest, FlashSwingsBetweenTheTwoColours) {
    auto image = HitImage("Flash", {10, 10});
    // The last argument is the time of one swing in seconds: 0.5 from white to red and another 0.5
    // back.
    FlashImg flash(image, Color(1, 1, 1, 1), Color(1, 0, 0, 1), 0.5f);
    flash.OpenFlash();
    engine::Player::Step(0.25f);
    // This is a plain object and not a component, so Update has to be called by hand after each
    // frame. 0.25 of 0.5 seconds is half a swing, which takes green and blue from 1 to 0.5.
    flash.Update();
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0.5f, 1)); // halfway from white to red
    engine::Player::Step(0.25f);
    flash.Update();
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(flash.dirFlag, -1); // swings back now
    // One step of the full 0.5 seconds covers the whole way back from red to white.
    engine::Player::Step(0.5f);
    flash.Update();
    EXPECT_EQ(image->color(), Color(1, 1, 1, 1));
    flash.CloseFlash();
    EXPECT_FALSE(flash.isNeedFlash());
}
