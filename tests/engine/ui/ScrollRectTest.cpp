#include "UIFixture.h"

#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace uitest {
namespace {

// A 400 x 400 view at the screen centre (y 760..1160) over a 1000-high content list anchored
// at its top: content y 0 shows the top, 600 the bottom.
class ScrollRectTest : public UITest {
protected:
    Ref<EventSystem> es;
    Ref<ScrollRect> scroll;
    RectTransform* content = nullptr;
    void SetUp() override {
        UITest::SetUp();
        es = MakeEventSystem();
        auto canvas = MakeCanvas("Canvas");
        auto view = MakeBox("Scroll", canvas, {400, 400});
        view->AddComponent<Image>();
        auto c = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
        content = RT(c);
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
    }
    // Press, pass the drag threshold, then pull by `dy` screen pixels and release.
    void Pull(float dy) {
        es->InjectPointerDown(0, {540, 900});
        es->InjectPointerMove(0, {540, 920});
        es->InjectPointerMove(0, {540, 920 + dy});
        es->InjectPointerUp(0, {540, 920 + dy});
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Player::Step(dt);
    }
};

TEST_F(ScrollRectTest, ClampedDraggingStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Pull(250);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 250);
    Pull(700);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    Pull(-2000);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    // Scrolling down by 30 moves the content up by 30.
    es->InjectScroll(-1, {540, 960}, {0, -30});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
}

TEST_F(ScrollRectTest, ElasticPullStretchesWithResistanceAndSpringsBack) {
    Pull(700); // 100 past the end of a 400-high view
    float rubber = (1.0f - 1.0f / (100 * 0.55f / 400 + 1)) * 400;
    EXPECT_NEAR(content->anchoredPosition().y, 600 + rubber, 1e-3f);
    EXPECT_NEAR(ScrollRect::RubberDelta(-100, 400), -rubber, 1e-5f);
    float previous = content->anchoredPosition().y;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        float y = content->anchoredPosition().y;
        EXPECT_LE(y, previous);
        EXPECT_GE(y, 600 - 1e-3f); // critically damped: no overshoot
        previous = y;
    }
    EXPECT_NEAR(content->anchoredPosition().y, 600, 0.05f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, InertiaGlidesAndDecelerates) {
    content->set_anchoredPosition({0, 100});
    scroll->set_velocity({0, 500});
    Frames(1, 0.1f);
    float v1 = 500 * std::pow(0.135f, 0.1f);
    EXPECT_NEAR(scroll->velocity().y, v1, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 100 + v1 * 0.1f, 1e-3f);
    // It comes to rest below the far end once the speed drops under 1 unit per second.
    Frames(120, 0.1f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    float rest = content->anchoredPosition().y;
    Frames(5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
    EXPECT_GT(rest, 300);
    EXPECT_LE(rest, 600);

    scroll->inertia = false;
    scroll->set_velocity({0, 500});
    Frames(1);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollRectTest, ADraggedFlickKeepsMovingAfterRelease) {
    es->InjectPointerDown(0, {540, 900});
    es->InjectPointerMove(0, {540, 920});
    for (int i = 1; i <= 4; ++i) {
        es->InjectPointerMove(0, {540, 920 + 20.0f * i});
        Frames(1);
    }
    es->InjectPointerUp(0, {540, 1000});
    EXPECT_GT(scroll->velocity().y, 0);
    float released = content->anchoredPosition().y;
    Frames(1);
    EXPECT_GT(content->anchoredPosition().y, released);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    content->set_anchoredPosition({0, 600});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->set_verticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450);
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    Frames(1); // the first frame only records the start
    content->set_anchoredPosition({0, 300});
    Frames(1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0].y, 0.5f);
    // Content shorter than the view cannot scroll.
    content->set_sizeDelta({0, 100});
    content->set_anchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Pull(200);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

} // namespace
} // namespace uitest
