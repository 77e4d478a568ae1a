/*
 * Checks that animation events reach a receiver once per pass, in time order, from both the
 * Animation and the Animator component. Each test puts a player component on a GameObject, usually
 * beside a Recorder, moves time on by Advance() or by Player::Step(), and compares the recorded
 * ids. The controller test also follows state changes caused by a trigger and by an exit time.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Stores the name and integer of each event in order of arrival. It must sit on the same
// GameObject as the animation component to be found; returning true reports the event as handled.
struct Recorder : Behaviour, AnimationEventReceiver {
    std::vector<std::pair<std::string, int>> got;
    bool HandleAnimationEvent(const AnimationEvent& e) override {
        got.emplace_back(e.functionName, e.intParameter);
        return true;
    }
};

// All events call the same function name, so the integer is what tells them apart.
AnimationEvent Ev(int id, float time) {
    AnimationEvent e;
    e.functionName = "Hit";
    e.intParameter = id;
    e.time = time;
    return e;
}

// The player is global state, so it is reset before and after each test to drop objects left
// behind.
class Anim : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
    std::vector<int> Ids(const Recorder& r) {
        std::vector<int> v;
        for (auto& [f, i] : r.got) v.push_back(i);
        return v;
    }
};

// An event at 0 fires on the first advance after Play; one at the length fires when the end is
// reached; each once per pass.
TEST_F(Anim, EventsAtTheStartAndTheEndOfAClipFireOncePerPass) {
    auto go = GameObject::Create("Rider");
    auto rec = go->AddComponent<Recorder>();
    auto anim = go->AddComponent<Animation>();
    auto once = std::make_shared<AnimationClip>("Once", 1.0f);
    // Events are added at 1.0, 0.0 and 0.5 on purpose: the ids below arrive as 0, 5, 1, by time
    // and not by insertion.
    once->AddEvent(Ev(1, 1.0f));
    once->AddEvent(Ev(0, 0.0f));
    once->AddEvent(Ev(5, 0.5f));
    anim->AddClip(once, "Once");
    ASSERT_TRUE(anim->Play("Once"));
    anim->Advance(0.0f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{0}));
    anim->Advance(0.5f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{0, 5}));   // 0.5 is inclusive at the upper end
    anim->Advance(0.5f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{0, 5, 1}));
    EXPECT_FALSE(anim->isPlaying());
    // The clip has stopped at its end, so more time must not fire the end event again.
    anim->Advance(1.0f);
    EXPECT_EQ(rec->got.size(), 3u);

    rec->got.clear();
    auto loop = std::make_shared<AnimationClip>("Loop", 1.0f, WrapMode::Loop);
    loop->AddEvent(Ev(0, 0.0f));
    loop->AddEvent(Ev(1, 1.0f));
    anim->AddClip(loop, "Loop");
    anim->Play("Loop");
    anim->Advance(0.6f);
    anim->Advance(0.6f);  // wraps: the end of pass one, then the start of pass two
    // Total time goes 0.6, 1.2, 1.8. The second step crosses 1.0 and gives ids 1 and 0; the third
    // stays inside pass two and adds nothing.
    anim->Advance(0.6f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{0, 1, 0}));
}

TEST_F(Anim, ThePlayerAdvancesWithTheFrameClock) {
    auto go = GameObject::Create("Box");
    auto rec = go->AddComponent<Recorder>();
    auto anim = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("Open", 0.1f);
    clip->AddEvent(Ev(3, 0.05f));
    anim->AddClip(clip, "Open");
    EXPECT_EQ(anim->GetClip("Open"), clip);
    anim->Play("Open");
    Player::Step(0.02f);
    EXPECT_TRUE(rec->got.empty());
    // The first step reaches 0.02, short of the event at 0.05; this one covers 0.02 to 0.06 and
    // passes it.
    Player::Step(0.04f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{3}));
    anim->RemoveClip("Open");
    EXPECT_EQ(anim->GetClipCount(), 0);
}

TEST_F(Anim, AnimatorFollowsTriggersAndExitTimesAndDeliversEvents) {
    auto run = std::make_shared<AnimationClip>("Run", 1.0f, WrapMode::Loop);
    auto jump = std::make_shared<AnimationClip>("Jump", 0.5f);
    jump->AddEvent(Ev(9, 0.0f));
    auto ctrl = std::make_shared<AnimatorController>();
    AnimatorControllerParameter trig;
    trig.name = "Jump";
    trig.type = AnimatorControllerParameterType::Trigger;
    ctrl->parameters.push_back(trig);
    ctrl->states = {{"Run", run, 1.0f}, {"Jump", jump, 1.0f}};
    // Jump is entered on the trigger without waiting for an exit time. The way back has no
    // condition and leaves at exit time 1.0, a full pass of the 0.5 second clip.
    AnimatorStateTransition toJump{"Run", "Jump", {{AnimatorConditionMode::If, "Jump", 0}}, false, 1.0f};
    AnimatorStateTransition back{"Jump", "Run", {}, true, 1.0f};
    ctrl->transitions = {toJump, back};

    auto go = GameObject::Create("Rider");
    auto rec = go->AddComponent<Recorder>();
    auto an = go->AddComponent<Animator>();
    an->set_runtimeAnimatorController(ctrl);
    EXPECT_EQ(an->currentStateName(), "Run");
    an->Advance(0.1f);
    an->SetTrigger("Jump");
    an->Advance(0.1f);
    EXPECT_EQ(an->currentStateName(), "Jump");
    EXPECT_FALSE(an->GetBool("Jump")); // consumed
    EXPECT_EQ(Ids(*rec), (std::vector<int>{9}));
    EXPECT_EQ(an->GetCurrentAnimatorClipInfo(0).front().clip, jump);
    // Carries Jump past its end; the zero-length advance after it adds no time but gives the
    // animator another update before the state is read.
    an->Advance(0.5f);
    an->Advance(0.0f);
    EXPECT_EQ(an->currentStateName(), "Run");

    // An override controller replaces the clip under the same state names.
    auto jump2 = jump->Clone();
    // The clone brings event 9 along, so it is cleared first; otherwise 9 would be delivered
    // together with 42.
    jump2->set_events({});
    jump2->AddEvent(Ev(42, 0.0f));
    auto over = std::make_shared<AnimatorOverrideController>(ctrl);
    ASSERT_TRUE(over->Set("Jump", jump2));
    an->set_runtimeAnimatorController(over);
    rec->got.clear();
    an->SetTrigger("Jump");
    an->Advance(0.1f);
    EXPECT_EQ(Ids(*rec), (std::vector<int>{42}));
    EXPECT_EQ(jump->events().size(), 1u); // the shared clip is untouched
    // The list keeps the base order, with jump2 in the place of jump.
    EXPECT_EQ(over->animationClips(), (std::vector<std::shared_ptr<AnimationClip>>{run, jump2}));
}

TEST_F(Anim, AnEventWithoutAReceiverLogsAWarning) {
    auto go = GameObject::Create("Mute");
    auto anim = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("C", 1.0f);
    clip->AddEvent(Ev(1, 0.0f));
    anim->AddClip(clip, "C");
    anim->Play("C");
    // Must exist before Advance, since it has to be listening when the warning is logged.
    Log::Capture capture;
    anim->Advance(0.1f);
    EXPECT_TRUE(capture.Contains("AnimationEvent \"Hit\" on 'Mute' has no receiver"));
}

} // namespace
