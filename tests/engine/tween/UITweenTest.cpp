#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// One UI element: a rectangle at (10, 20) sized 100 x 50, with a canvas group and an image.
class UITweenTest : public ::testing::Test {
public:
    Ref<GameObject> go;
    Ref<RectTransform> rt;
    Ref<CanvasGroup> group;
    Ref<Image> image;

    void SetUp() override {
        Player::Reset();
        go = GameObject::Create<RectTransform>("panel");
        rt = go->GetComponent<RectTransform>();
        rt->set_sizeDelta({100, 50});
        rt->set_anchoredPosition({10, 20});
        group = go->AddComponent<CanvasGroup>();
        image = go->AddComponent<Image>();
    }
    void TearDown() override { Player::Reset(); }
};

void ExpectNear(Vector4 got, Vector4 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(got.w, want.w, 1e-4f);
}

TEST_F(UITweenTest, WorkedTimingsOfEveryShortcut) {
    using Fixture = UITweenTest;
    struct Case {
        const char* name;
        std::function<Tween(Fixture&)> start;
        std::function<Vector4(Fixture&)> probe;  // the values the tween drives and those it must not
        Vector4 at05, at10, at20;                // after 0.5 s, 1 s and 2 s of frames
    };
    auto anchored = [](Fixture& f) { Vector2 p = f.rt->anchoredPosition(); return Vector4{p.x, p.y, 0, 0}; };
    auto size = [](Fixture& f) { Vector2 s = f.rt->sizeDelta(); return Vector4{s.x, s.y, 0, 0}; };
    auto colour = [](Fixture& f) { return Vector4(f.image->color()); };
    const Case cases[] = {
        {"anchored position, linear over 2 s",
         [](Fixture& f) { return DOAnchorPos(f.rt, {110, -80}, 2.0f).SetEase(Ease::Linear); }, anchored,
         {35, -5, 0, 0}, {60, -30, 0, 0}, {110, -80, 0, 0}},
        {"anchored x, default out-quad over 1 s, y left alone",
         [](Fixture& f) { return DOAnchorPosX(f.rt, 50, 1.0f); }, anchored,
         {40, 20, 0, 0}, {50, 20, 0, 0}, {50, 20, 0, 0}},
        {"anchored y, in-quad over 2 s, x left alone",
         [](Fixture& f) { return DOAnchorPosY(f.rt, -20, 2.0f).SetEase(Ease::InQuad); }, anchored,
         {10, 17.5f, 0, 0}, {10, 10, 0, 0}, {10, -20, 0, 0}},
        {"size delta after a 0.5 s delay, linear over 1 s",
         [](Fixture& f) { return DOSizeDelta(f.rt, {300, 50}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f); }, size,
         {100, 50, 0, 0}, {200, 50, 0, 0}, {300, 50, 0, 0}},
        {"canvas group fade, linear over 1 s",
         [](Fixture& f) { return DOFade(f.group, 0, 1.0f).SetEase(Ease::Linear); },
         [](Fixture& f) { return Vector4{f.group->alpha(), 0, 0, 0}; },
         {0.5f, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"graphic fade keeps the colour channels",
         [](Fixture& f) {
             f.image->set_color({1, 0.5f, 0, 1});
             return DOFade(f.image, 0.2f, 2.0f).SetEase(Ease::Linear);
         },
         colour, {1, 0.5f, 0, 0.8f}, {1, 0.5f, 0, 0.6f}, {1, 0.5f, 0, 0.2f}},
        {"colour, every channel, linear over 2 s",
         [](Fixture& f) { return DOColor(f.image, {0, 0, 1, 0.5f}, 2.0f).SetEase(Ease::Linear); }, colour,
         {0.75f, 0.75f, 1, 0.875f}, {0.5f, 0.5f, 1, 0.75f}, {0, 0, 1, 0.5f}},
        {"fill amount, yoyo twice over 1 s",
         [](Fixture& f) { return DOFillAmount(f.image, 0, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo); },
         [](Fixture& f) { return Vector4{f.image->fillAmount(), 0, 0, 0}; },
         {0.5f, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int completed = 0;
        Tween t = c.start(*this).OnComplete([&] { ++completed; });
        Player::Step(0.5f);
        ExpectNear(c.probe(*this), c.at05);
        Player::Step(0.5f);
        ExpectNear(c.probe(*this), c.at10);
        Player::Step(1.0f);
        ExpectNear(c.probe(*this), c.at20);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());  // auto-killed on completion
    }
}

TEST_F(UITweenTest, DestroyedTargetsKillTheirTweensAndAreNeverTouched) {
    // Destroying one component kills its tweens only; destroying the object kills the rest.
    bool fillKilled = false;
    Tween fill = DOFillAmount(image, 0, 1.0f).OnKill([&] { fillKilled = true; });
    Tween colour = DOColor(image, Color{0, 0, 0, 0}, 1.0f);
    Tween fade = DOFade(group, 0, 1.0f);
    Tween move = DOAnchorPos(rt, {0, 0}, 1.0f);
    Tween scale = DOScale(Ref<Transform>(rt), 2.0f, 1.0f);  // a rectangle scales through its transform
    Sequence seq = Tweening::Sequence().Append(DOSizeDelta(rt, {0, 0}, 1.0f)).Append(DOAnchorPosY(rt, 5, 1.0f));
    Player::Step(0.1f);
    Object::Destroy(image);
    Player::Step(0.1f);  // destroyed at the end of this frame
    Player::Step(0.1f);
    EXPECT_TRUE(fillKilled);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(colour.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tweening::KillByTarget(group.get()), 1);
    EXPECT_FALSE(fade.IsActive());

    Object::Destroy(go);
    Player::Step(0.1f);
    Player::Step(0.1f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(seq.IsActive());  // not linked itself; its nested tweens just stop writing
    Player::Step(2.0f);
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);

    // A dead target gives an empty handle and a warning.
    Log::Capture capture;
    EXPECT_FALSE(DOFade(image, 1, 1.0f));
    EXPECT_FALSE(DOAnchorPosX(rt, 1, 1.0f));
    EXPECT_FALSE(DOFade(Ref<CanvasGroup>(), 1, 1.0f));
    EXPECT_TRUE(capture.Contains("Tween: the target graphic is missing or destroyed"));
    EXPECT_TRUE(capture.Contains("Tween: the target canvas group is missing or destroyed"));
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST_F(UITweenTest, UnscaledFadeRunsWhileTheTimeScaleIsZero) {
    DOFade(group, 0, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    DOFade(image, 0, 1.0f).SetEase(Ease::Linear);
    DOAnchorPosX(rt, 110, 1.0f).SetEase(Ease::Linear);
    Time::set_timeScale(0);
    Player::Step(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10.0f);
    Time::set_timeScale(1);
    Player::Step(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 60.0f);
}

} // namespace
