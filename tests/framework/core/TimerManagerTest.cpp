/*
 * Drives a timer clock by hand, without a player loop, to fix when waits fire and in which order.
 * Waits sit in separate lists for scaled time, unscaled time, frames and fixed time, and each list
 * advances only in its own kind of tick with its own delta. Most tests schedule recording actions,
 * tick with chosen deltas and compare the shared log. Cancelling, scheduling from inside an action
 * and throwing actions are checked against that same order.
 */
#include "framework/core/TimerManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {
using Names = std::vector<std::string>;

struct TimerTest : ::testing::Test {
    TimerClock timers;
    Names log;
    // The name is captured by value because the action runs after this call has returned; the log
    // is reached through the fixture, which has to outlive the action.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }
};
} // namespace

TEST_F(TimerTest, NonPositiveWaitRunsInsideTheCallAndIsListedNowhere) {
    // The handle comes back already complete, and the action has run before the caller receives
    // it.
    auto h = timers.WaitUpdateTimeToDo(0, Record("now"));
    EXPECT_EQ(log, Names{"now"});
    EXPECT_TRUE(h->IsComplete);
    EXPECT_EQ(timers.PendingCount(WaitType::Update), 0u);
    timers.WaitFrameToDo(-1, Record("frame"));
    timers.WaitFixedUpdateTimeToDo(-0.5f, Record("fixed"));
    EXPECT_EQ(log, (Names{"now", "frame", "fixed"}));
    EXPECT_EQ(timers.PendingCount(WaitType::Frame), 0u);
}

TEST_F(TimerTest, WaitsFireOnTheFrameTheirAccumulatedTimeReachesThem) {
    // Accumulated in 32-bit floats, "at least" inclusive.
    struct Case { float delta; float wait; int firesOnFrame; };
    const Case cases[] = {
        {0.5f, 1.0f, 2}, {0.5f, 0.4f, 1}, {0.25f, 1.0f, 4}, {0.2f, 1.0f, 5}, {0.1f, 0.3f, 3},
        {0.016f, 0.01f, 1},
        {1.0f / 60, 1.0f, 61}, // sixty float steps of 1/60 sum to just below 1.0f
    };
    for (const auto& c : cases) {
        TimerClock t;
        int firedOn = 0, frame = 0;
        // The action stores the number of the frame being ticked, since the loop still increments
        // frame once after the wait has fired. If it never fires, the limit of 200 ends the loop
        // and firedOn stays 0.
        t.WaitUpdateTimeToDo(c.wait, [&] { firedOn = frame; });
        for (frame = 1; frame <= 200 && firedOn == 0; ++frame) t.TickFrame(c.delta, c.delta);
        EXPECT_EQ(firedOn, c.firesOnFrame) << "delta " << c.delta << " wait " << c.wait;
        EXPECT_EQ(t.PendingCount(WaitType::Update), 0u);
    }
}

TEST_F(TimerTest, DueActionsRunScaledThenUnscaledThenFramesInSchedulingOrder) {
    timers.WaitFrameToDo(1, Record("frame"));
    timers.WaitUnScaleUpdateTimeToDo(0.1f, Record("unscaled"));
    timers.WaitUpdateTimeToDo(0.1f, Record("scaled1"));
    timers.WaitUpdateTimeToDo(0.05f, Record("scaled2"));
    timers.UpdateEvent.Add(Record("UpdateEvent"));
    // This one tick makes all the waits due. Within a list the order is that of scheduling and not
    // of deadline, so the 0.1 s wait runs before the 0.05 s one.
    timers.TickFrame(0.1f, 0.1f);
    EXPECT_EQ(log, (Names{"scaled1", "scaled2", "unscaled", "frame", "UpdateEvent"}));
}

TEST_F(TimerTest, ClearedHandleNeverRunsAndLeavesAtItsDeadline) {
    auto h = timers.WaitUpdateTimeToDo(1.0f, Record("cleared"));
    // An earlier action of the same pass cancels a later one.
    WaitHandle later;
    timers.WaitUpdateTimeToDo(0.5f, [&] {
        log.push_back("canceller");
        later->ClearAction();
    });
    later = timers.WaitUpdateTimeToDo(0.5f, Record("later"));
    h->ClearAction();
    timers.TickFrame(0.5f, 0.5f);
    EXPECT_EQ(log, (Names{"canceller"}));
    EXPECT_TRUE(later->IsComplete);
    // Clearing does not unlist a wait. The first handle has gathered 0.5 of its 1.0 s and still
    // counts as pending, while the other has reached its deadline and is gone.
    EXPECT_EQ(timers.PendingCount(WaitType::Update), 1u);
    timers.TickFrame(0.5f, 0.5f);
    EXPECT_EQ(log, (Names{"canceller"}));
    EXPECT_TRUE(h->IsComplete);
    EXPECT_TRUE(h->IsClear);
    EXPECT_EQ(timers.PendingCount(WaitType::Update), 0u);
}

TEST_F(TimerTest, WaitScheduledDuringAPassRunsInThatPassIfItsListIsStillAhead) {
    timers.WaitUpdateTimeToDo(0.016f, [&] {
        log.push_back("first");
        // A wait added to the list being processed still receives this frame's 0.016 s. That
        // covers 0.01 at once, whereas 0.02 needs a second frame, when the sum is 0.032.
        timers.WaitUpdateTimeToDo(0.01f, Record("same pass"));
        timers.WaitUpdateTimeToDo(0.02f, Record("next frame"));
        timers.WaitFixedUpdateTimeToDo(0.01f, Record("fixed"));
    });
    timers.WaitUnScaleUpdateTimeToDo(0.016f, [&] {
        log.push_back("unscaled");
        // The scaled list has already been processed when this runs, so even a 0.001 s wait has to
        // stand until the next frame.
        timers.WaitUpdateTimeToDo(0.001f, Record("scaled after its pass"));
    });
    timers.TickFrame(0.016f, 0.016f);
    EXPECT_EQ(log, (Names{"first", "same pass", "unscaled"}));
    timers.TickFrame(0.016f, 0.016f);
    EXPECT_EQ(log, (Names{"first", "same pass", "unscaled", "next frame", "scaled after its pass"}));
    timers.TickFixed(0.02f, 0.02f);
    EXPECT_EQ(log.back(), "fixed");
}

TEST_F(TimerTest, ScaledWaitsStandStillAtTimeScaleZero) {
    timers.WaitUpdateTimeToDo(0.5f, Record("scaled"));
    timers.WaitUnScaleUpdateTimeToDo(0.5f, Record("unscaled"));
    timers.WaitFixedUpdateTimeToDo(0.02f, Record("fixed scaled"));
    // Scaled time gains nothing in these ten frames, while unscaled time passes 0.5 s on the way
    // and fires its action once.
    for (int i = 0; i < 10; ++i) timers.TickFrame(0.0f, 0.1f);
    EXPECT_EQ(log, (Names{"unscaled"}));
    timers.TickFrame(0.5f, 0.5f);
    EXPECT_EQ(log, (Names{"unscaled", "scaled"}));
    timers.TickFixed(0.02f, 0.02f);
    timers.TickLate();
    EXPECT_EQ(log.back(), "fixed scaled");
}

TEST_F(TimerTest, AThrowingActionIsLoggedMarkedFiredAndTheTickGoesOn) {
    engine::Log::Capture capture;
    int failures = 0;
    // The wait counts as fired although its action threw. Otherwise the second frame tick below
    // would run it again and raise failures to 2.
    auto bad = timers.WaitUpdateTimeToDo(0.1f, [&] {
        ++failures;
        throw std::runtime_error("count-down broke");
    });
    timers.WaitUpdateTimeToDo(0.1f, Record("later scaled"));
    timers.WaitUnScaleUpdateTimeToDo(0.1f, Record("unscaled"));
    timers.WaitFrameToDo(1, Record("frame"));
    timers.UpdateEvent.Add(Record("UpdateEvent"));
    timers.WaitFixedUpdateTimeToDo(0.01f, [] { throw std::logic_error("fixed broke"); });
    timers.FixedUpdateEvent.Add(Record("FixedUpdateEvent"));

    timers.TickFrame(0.1f, 0.1f);
    timers.TickFixed(0.02f, 0.02f);
    EXPECT_EQ(log, (Names{"later scaled", "unscaled", "frame", "UpdateEvent", "FixedUpdateEvent"}));
    EXPECT_TRUE(bad->IsComplete);
    EXPECT_TRUE(capture.Contains("count-down broke"));
    EXPECT_TRUE(capture.Contains("fixed broke"));

    timers.TickFrame(0.1f, 0.1f);
    EXPECT_EQ(failures, 1); // never re-run
    EXPECT_EQ(timers.PendingCount(WaitType::Update), 0u);
    EXPECT_EQ(timers.PendingCount(WaitType::FixedUpdate), 0u);
}
