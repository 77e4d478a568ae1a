/*
 * Steps small layout and image widgets through frames by hand and compares the resulting
 * rectangles and fills with numbers worked out beforehand. A test builds its rectangles or images
 * with the fixture, sets the widget's fields, forces a layout rebuild or calls the widget
 * directly, and reads the RectTransform or Image back. Time is advanced with engine::Player::Step,
 * so the order of steps, rebuilds and reads decides the expected values. The fill animation is a
 * plain object here and needs its own Update call after each step.
 */
#include "framework/ui/LayoutWidgets.h"

#include "tests/framework/widgets/UiFixture.h"

#include <regex>

using namespace game;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {
class LayoutWidgetsTest : public widgettest::UiFixture {};
}

// The plain grid serves as the reference: both grids get the same size and children, so its cells
// show where the gliding children must end.
TEST_F(LayoutWidgetsTest, GridChildrenGlideToTheCellsOfAPlainGrid) {
    auto plain = Rect("Plain", {400, 400}, {-300, 0})->gameObject()->AddComponent<engine::GridLayoutGroup>();
    auto lerp = Rect("Lerp", {400, 400}, {300, 0})->gameObject()->AddComponent<LerpGridLayoutGroup>();
    for (int i = 0; i < 3; ++i) {
        Rect("c", {10, 10}, {0, 0}, plain->transform());
        Rect("c", {10, 10}, {0, 0}, lerp->transform());
    }
    auto plainRect = engine::RefCast<RectTransform>(plain->transform());
    auto lerpRect = engine::RefCast<RectTransform>(lerp->transform());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(plainRect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lerpRect);
    engine::Player::Step(0); // the frame's own layout pass
    // Repeating the rebuild after the zero-length frame makes this the last placement pass, and
    // the glide is timed from here.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(plainRect);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lerpRect);
    // Distance of child i from its target cell. The grids stand at x -300 and 300, so 600 is taken
    // off to leave just the glide still to go.
    auto offset = [&](int i) {
        return lerp->transform()->GetChild(i)->position() - plain->transform()->GetChild(i)->position() -
               Vector3(600, 0, 0);
    };
    EXPECT_TRUE(lerp->haveChangePos());
    EXPECT_GT(offset(2).magnitude(), 50); // still where it was
    engine::Player::Step(0.1f);
    float mid = offset(2).magnitude();
    EXPECT_GT(mid, 1);
    int frames = 0;
    // The cap of 100 frames keeps a glide that does not finish from hanging the test; the frame
    // count below then fails instead.
    while (lerp->haveChangePos() && frames < 100) {
        engine::Player::Step(0.05f);
        ++frames;
    }
    EXPECT_LE(frames, 11); // about half a second after the last placement pass
    for (int i = 0; i < 3; ++i) EXPECT_LT(offset(i).magnitude(), 1e-3f) << i;

    // A pass that changes nothing still runs a glide, which ends on the cells.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lerpRect);
    EXPECT_TRUE(lerp->haveChangePos());
    // Twelve steps of 0.05 are 0.6 seconds, a little more than the half second a glide takes.
    for (int i = 0; i < 12; ++i) engine::Player::Step(0.05f);
    EXPECT_FALSE(lerp->haveChangePos());
    for (int i = 0; i < 3; ++i) EXPECT_LT(offset(i).magnitude(), 1e-3f) << i;
}

TEST_F(LayoutWidgetsTest, TextFitterTakesThePreferredWidthUpToTheMaximum) {
    auto rect = Rect("Text", {10, 10});
    auto text = rect->gameObject()->AddComponent<engine::Text>();
    // With overflow the text does not wrap, so the 200 letters set later ask for one long line and
    // reach the maximum width.
    text->set_horizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    text->set_text("short");
    auto fitter = rect->gameObject()->AddComponent<TxtSizeFitter>();
    fitter->set_MaxWidth(400);
    fitter->set_LimitWidth(true);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    float preferred = text->preferredWidth();
    // Both bounds are preconditions: with a preferred width of 400 or more, the next check would
    // measure the limit and not the text.
    ASSERT_GT(preferred, 0);
    ASSERT_LT(preferred, 400);
    EXPECT_FLOAT_EQ(rect->rect().width, preferred);
    EXPECT_FLOAT_EQ(rect->rect().height, 10); // height not limited: left alone
    text->set_text(std::string(200, 'w'));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_FLOAT_EQ(rect->rect().width, 400);
}

TEST_F(LayoutWidgetsTest, ScaleFitParentFitsWidthOrHeight) {
    auto parent = Rect("Parent", {1000, 500});
    auto child = Rect("Child", {200, 100}, {0, 0}, parent);
    auto fit = child->gameObject()->AddComponent<ScaleFitParent>();
    // With this flag on, DoMatch also resizes the axis it does not match, which the height and
    // width checks below rely on.
    fit->ExpandWidthOrHeight = true;
    fit->DoMatch();
    // k is the parent's width over the child's own: 1000 / 200 = 5, applied to x and y while z
    // stays 1.
    EXPECT_EQ(child->localScale(), Vector3(5, 5, 1));
    EXPECT_FLOAT_EQ(child->rect().height, 2500); // k x the parent's height
    fit->Match = ScaleFitParent::MatchType::Height;
    fit->Flexible = true;
    fit->FlexibleWidthOrHeight = 250;
    fit->DoMatch(); // parent height clamped to 250, own height 2500
    // k is now 250 / 2500 = 0.1. It starts from the height the first DoMatch left behind, so the
    // two calls cannot be swapped.
    EXPECT_EQ(child->localScale(), Vector3(0.1f, 0.1f, 1));
    EXPECT_FLOAT_EQ(child->rect().width, 10000); // the parent's width / k
    // The value 2 names no match type that DoMatch handles, and it must throw rather than fall
    // back to one of them.
    fit->Match = static_cast<ScaleFitParent::MatchType>(2);
    EXPECT_THROW(fit->DoMatch(), std::out_of_range);
}

TEST_F(LayoutWidgetsTest, MarqueeScrollsThroughItsMaskAndWraps) {
    auto mask = Rect("Mask", {200, 50});
    auto textRect = Rect("Text", {200, 50}, {175, 0}, mask);
    // Keeps the object inactive while the mask and direction are set, so the component becomes
    // active with both in place.
    textRect->gameObject()->SetActive(false);
    auto marquee = textRect->gameObject()->AddComponent<MaskMovingText>();
    marquee->MaskRectTransform = mask;
    marquee->IsMovingRight = true;
    textRect->gameObject()->SetActive(true);
    EXPECT_EQ(marquee->Rectangle, textRect);
    marquee->SetOn();
    // The speed is 100 units a second, so 175 + 25 = 200. That is half the mask plus half the
    // text, the point where the text has just left the mask.
    engine::Player::Step(0.25f); // 25 units: lands exactly on the right end
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, 200);
    // A step that starts on the end jumps to the opposite end without adding its own 25 units,
    // hence exactly -200.
    engine::Player::Step(0.25f);
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, -200);
    // Turning round at -200 puts the text on the end of its new direction, so the next step wraps
    // it to 200.
    marquee->IsMovingRight = false;
    engine::Player::Step(0.25f);
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, 200);
    marquee->SetOff();
    engine::Player::Step(0.25f);
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, 200);
    textRect->set_sizeDelta({199, 50}); // narrower than the mask: centred
    marquee->SetOn();
    engine::Player::Step(0.25f);
    EXPECT_FLOAT_EQ(textRect->anchoredPosition().x, 0);
}

TEST_F(LayoutWidgetsTest, BarAndEasingFill) {
    auto image = HitImage("Bar", {100, 20});
    FilledHorizontalImgBar bar(image, 300, 40);
    // Amounts outside 0 to 1 are clamped: 1.5 gives the full width of 300 and -1 the smallest
    // width of 40, not something below it.
    bar.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 300);
    bar.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 40);
    bar.SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().y, 20);

    image->set_fillAmount(0);
    FillAmountLerpImg fill(image, 1.0f, true);
    fill.OpenLerp(1);
    // Five steps of 0.1 use up the wait without moving the fill. Step comes before Update so that
    // Update sees the new frame's time.
    for (int i = 0; i < 5; ++i) {
        engine::Player::Step(0.1f);
        fill.Update();
    }
    EXPECT_EQ(image->fillAmount(), 0); // still within the half-second wait
    engine::Player::Step(0.1f);
    fill.Update();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.1f); // 0 + (1 - 0) x 0.1
    engine::Player::Step(0.1f);
    fill.Update();
    // The factor grows by 0.1 a step and acts on what is left: 0.1 + 0.9 x 0.2 = 0.28.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.1f + 0.9f * 0.2f); // from the present fill
    // Restarted timers would bring back the wait and hold the fill at 0.28; the third factor, 0.3,
    // shows that they ran on.
    fill.OpenLerp(1); // same target while running: timers kept
    engine::Player::Step(0.1f);
    fill.Update();
    EXPECT_NEAR(image->fillAmount(), 0.28f + 0.72f * 0.3f, 1e-6f);
    fill.CloseLerp();
    float stopped = image->fillAmount();
    engine::Player::Step(0.1f);
    fill.Update();
    EXPECT_EQ(image->fillAmount(), stopped);
}

TEST_F(LayoutWidgetsTest, LayoutSelectorAppliesStoredLayouts) {
    auto rect = Rect("Rect", {100, 50}, {10, 20});
    auto other = Rect("Other", {30, 40}, {-5, 7});
    // Anchors that differ from the 0.5 of the first rectangle make the later anchor comparisons
    // meaningful.
    other->set_anchorMin({0, 0});
    other->set_anchorMax({1, 0.5f});
    // A name of blanks counts as no name and is replaced by "layout " and a random version 4 UUID,
    // whose third group starts with 4 and fourth with 8, 9, a or b.
    RectTransformLayoutSelector::LayoutData a(*rect, "  ");
    EXPECT_TRUE(std::regex_match(a.LayoutName, std::regex("layout [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    RectTransformLayoutSelector::LayoutData b(*other, "wide");
    EXPECT_EQ(b.LayoutName, "wide");

    auto selector = rect->gameObject()->AddComponent<RectTransformLayoutSelector>();
    EXPECT_EQ(selector->Rectangle, rect);
    selector->Layouts = {a, b};
    selector->SetLayout(2); // past the end: unchanged
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 50));
    selector->SetLayout(1);
    EXPECT_EQ(rect->anchorMin(), other->anchorMin());
    EXPECT_EQ(rect->anchorMax(), other->anchorMax());
    EXPECT_EQ(rect->pivot(), other->pivot());
    EXPECT_EQ(rect->sizeDelta(), other->sizeDelta());
    EXPECT_EQ(rect->anchoredPosition(), other->anchoredPosition());
    // The rectangle was overwritten by layout 1, so getting (10, 20) back shows that LayoutData
    // holds the values from its construction and does not read the live rectangle.
    selector->SetLayout(0);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
}
