/*
 * Checks tweens on transforms as the player loop drives them, rather than by calling the tween
 * manager directly. Each test creates game objects, starts moves, scales or rotations on their
 * transforms, and advances whole frames with Player::Step. The player, the time scale and the
 * tweens are global state, so the fixture resets the player before and after each test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
};

// Starts a move in its first Update and records the x seen by every LateUpdate.
class Mover : public Behaviour {
public:
    std::vector<float> lateX;

protected:
    void Update() override {
        // The flag keeps later frames from starting a second, competing move.
        if (!started) DOLocalMove(transform(), Vector3{10, 0, 0}, 1.0f).SetEase(Ease::Linear);
        started = true;
    }
    void LateUpdate() override { lateX.push_back(transform()->localPosition().x); }

private:
    bool started = false;
};

TEST_F(TransformTweenTest, PlayerLoopAdvancesTweensBetweenUpdateAndLateUpdate) {
    auto go = GameObject::Create("mover");
    auto mover = go->AddComponent<Mover>();
    Player::Step(0.25f);
    Player::Step(0.25f);
    // Seeing 2.5 in the very first frame means the tween made in Update had already advanced
    // before LateUpdate; otherwise the first entry would be 0.
    EXPECT_EQ(mover->lateX, (std::vector<float>{2.5f, 5.0f}));
}

TEST_F(TransformTweenTest, ScaledTweensWaitWhileTheTimeScaleIsZero) {
    auto go = GameObject::Create("node");
    auto tr = go->transform();
    DOMove(tr, Vector3{0, 8, 0}, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the scale on unscaled time, so it goes from 1 to 2 in the 0.5 s during
    // which the move stands still.
    DOScale(tr, 3.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::set_timeScale(0);
    Player::Step(0.5f);
    EXPECT_EQ(tr->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 2}));
    Time::set_timeScale(1);
    Player::Step(0.5f);
    EXPECT_EQ(tr->position(), (Vector3{0, 4, 0}));
}

TEST_F(TransformTweenTest, LocalRotationFullTurn) {
    auto tr = GameObject::Create("disc")->transform();
    // FastBeyond360 keeps the full turn, whose end is the same orientation as its start. A quarter
    // of it is -90, read back as 270; three quarters is -270, read back as 90.
    DOLocalRotate(tr, Vector3{0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    Player::Step(0.25f);
    EXPECT_NEAR(tr->localEulerAngles().z, 270.0f, 1e-3f);
    Player::Step(0.5f);
    EXPECT_NEAR(tr->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TransformTweenTest, DestroyedTargetKillsItsTweens) {
    auto go = GameObject::Create("gone");
    auto tr = go->transform();
    bool killed = false;
    Tween move = DOLocalMove(tr, Vector3{1, 1, 1}, 1.0f).OnKill([&] { killed = true; });
    Tween scale = DOScale(tr, 2.0f, 1.0f);
    // The rotation starts after 0.1 s, so it has not begun when its target is destroyed. The
    // sequence has no such target and stays active.
    Sequence seq = Tweening::Sequence().AppendInterval(0.1f).Append(DORotate(tr, Vector3{0, 90, 0}, 1.0f));
    Player::Step(0.05f);
    Object::Destroy(go);
    Player::Step(0.1f);  // destroyed at the end of this frame
    Player::Step(0.1f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(DOMove(tr, Vector3{}, 1.0f));  // an empty handle for a dead transform
}

TEST_F(TransformTweenTest, KillByTargetAndPlayerReset) {
    auto a = GameObject::Create("a")->transform();
    auto b = GameObject::Create("b")->transform();
    DOLocalMove(a, Vector3{1, 0, 0}, 1.0f);
    DOScale(a, 2.0f, 1.0f);
    Tween other = DOScale(b, 2.0f, 1.0f);
    // The transform's address is the key. Passing true completes both tweens on a, so the position
    // reaches its end without a frame being played, while the one on b is left alone.
    EXPECT_EQ(Tweening::KillByTarget(a.get(), true), 2);
    EXPECT_EQ(a->localPosition(), (Vector3{1, 0, 0}));
    Player::Reset();
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

} // namespace
