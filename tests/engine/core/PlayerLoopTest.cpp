/*
 * Steps the player loop by hand with chosen frame times and checks what the hooks saw.
 * FixedCounter keeps the deltas read inside its own hooks, while Recorder components append hook
 * names to one shared journal that is compared as a whole sequence. Journal tests clear it after
 * setting up their objects, so entries from creation do not mix with those of the steps under
 * test.
 */
#include "tests/engine/core/CoreFixture.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;

namespace {
class FixedCounter : public Behaviour {
public:
    int steps = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
protected:
    void FixedUpdate() override {
        ++steps;
        // Read inside the hook on purpose: here deltaTime() yields the fixed step, while in Update
        // it yields the frame's scaled delta.
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};
} // namespace

TEST_F(CoreTest, FixedStepsAreScheduledFromScaledTimeWithACatchUpCap) {
    struct Case { float dt; float scale; int frames; int steps; };
    // With a 0.02 step, two 0.05 frames give 2 steps and leave 0.01, then 0.06 gives 3, so 5 in
    // total. A capped frame fits 16 steps into 1/3 s. Two capped frames give 32 and not 33, so
    // their leftovers do not add up to another step.
    const Case cases[] = {
        {0.02f, 1, 1, 1},
        {0.01f, 1, 2, 1},         // accumulates across frames
        {0.05f, 1, 2, 5},         // remainder carries over
        {1.0f / 60, 1, 60, 50},   // one second of 60 fps frames
        {0.02f, 0, 10, 0},        // paused: none
        {0.02f, 2, 1, 2},
        {0.02f, 0.5f, 4, 2},
        {1.0f, 1, 1, 16},         // at most 1/3 s of catch-up per frame
        {10.0f, 1, 2, 32},
    };
    for (const Case& c : cases) {
        // The expected counts assume no remainder from the previous case, hence the reset before
        // each one.
        Player::Reset();
        auto counter = GameObject::Create("C")->AddComponent<FixedCounter>();
        Player::Step(0); // Start
        Time::set_timeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) Player::Step(c.dt);
        EXPECT_EQ(counter->steps, c.steps) << "dt " << c.dt << " scale " << c.scale << " frames " << c.frames;
        // The step length stays 0.02 whatever the scale; scaling changes how many steps run.
        for (float d : counter->fixedDeltas) EXPECT_EQ(d, 0.02f);
    }
}

TEST_F(CoreTest, ClockReportsScaledUnscaledAndFrameCount) {
    auto counter = GameObject::Create("C")->AddComponent<FixedCounter>();
    Player::Step(0.1f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::set_timeScale(0.5f);
    Player::Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Scaled time is 0.1 + 0.1 * 0.5 = 0.15. The unscaled fixed step below is 0.02 / 0.5 = 0.04.
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), 0.04f);
    Time::set_timeScale(0);
    Player::Step(0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.3f);
    EXPECT_EQ(Time::frameCount(), 3);
    // Update still runs at scale zero, which is where the final 0.0 comes from.
    EXPECT_EQ(counter->frameDeltas, (std::vector<float>{0.1f, 0.05f, 0.0f}));

    Log::Capture capture;
    Time::set_timeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(capture.Lines(LogType::Error).size(), 1u);
}

TEST_F(CoreTest, AHookThatThrowsIsLoggedAndTheLoopGoesOn) {
    auto go = GameObject::Create("Bad");
    auto bad = go->AddComponent<Recorder>("bad");
    go->AddComponent<Recorder>("next");
    bad->throwInUpdate = true;
    Recorder::Journal().clear();
    Log::Capture capture;
    Player::Step(0.001f);
    Player::Step(0.001f);
    // The throw ends just that one call: "next" still updates, and "bad" still gets its LateUpdate
    // and is updated again in the second frame, so two exceptions are logged.
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"bad.Start", "next.Start", "bad.Update", "next.Update", "bad.LateUpdate",
                                        "next.LateUpdate", "bad.Update", "next.Update", "bad.LateUpdate",
                                        "next.LateUpdate"}));
    auto lines = capture.Lines(LogType::Exception);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Update of 'Bad': update failed");
}

TEST_F(CoreTest, MainThreadQueueRunsBetweenUpdateAndLateUpdate) {
    GameObject::Create("R")->AddComponent<Recorder>("r");
    // Gets Start out of the way, leaving the second step with the per-frame hooks alone.
    Player::Step(0.001f);
    Recorder::Journal().clear();
    MainThread::Post([] { Recorder::Journal().push_back("posted"); });
    Player::Step(0.001f);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"r.Update", "posted", "r.LateUpdate"}));
}

TEST_F(CoreTest, FocusChangesReachActiveBehaviours) {
    GameObject::Create("On")->AddComponent<Recorder>("on");
    auto off = GameObject::Create("Off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    Recorder::Journal().clear();
    // No Step follows, so the notifications must be delivered within SetFocus itself.
    Player::SetFocus(false);
    Player::SetFocus(true);
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"on.Blur", "on.Focus"}));
    EXPECT_TRUE(Player::focused());
}
