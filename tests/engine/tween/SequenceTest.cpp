/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and play them back.
 * The tests compose a sequence, push time through the static TweenManager in chosen steps, then
 * compare the animated floats and the order of logged callbacks with values worked out by hand.
 * Tweens write through references to fixture members or test locals, and the manager is shared by
 * all tests, so it is reset on both sides of each one. Step sizes such as 0.25 are exact in
 * binary, which lets the sums land exactly on timeline boundaries.
 */
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Reset(); }
    void TearDown() override { TweenManager::Reset(); }
    // Passes the same value as scaled and unscaled time, so the time scale plays no part here.
    static void Step(float dt) { TweenManager::Update(dt, dt); }
    // Linear is set explicitly because the default ease would bend the halfway values the tests
    // expect.
    static Tween Lin(float& v, float end, float duration) {
        return Tweening::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }

    float x = 0, y = 0, z = 0;
    std::vector<std::string> log;

    // Timeline after the final PrependInterval(0.5):
    //   0.0 "zero" | 0.5 "begin", x 0->10 until 1.5, y 0->10 until 1.0 (joined)
    //   0.75..1.25 z 0->10 (inserted) | 1.5..2.0 interval | 2.0 "interval" + "same time"
    //   2.5..3.5 x back to 0, starting from where the first x tween left it
    Sequence Build() {
        // The inner lambda copies this and s, so the callbacks stay valid after note itself goes
        // out of scope.
        auto note = [this](const char* s) { return [this, s] { log.push_back(s); }; };
        Sequence s = Tweening::Sequence();
        // Times are those in force at each call: z goes in at 0.25 but runs from 0.75, because
        // PrependInterval(0.5) later moves everything back. "zero" is inserted after that shift
        // and stays at 0.
        s.InsertCallback(0.0f, note("begin"))
            .Append(Lin(x, 10, 1))
            .Join(Lin(y, 10, 0.5f).OnComplete(note("y done")))
            .AppendInterval(0.5f)
            .AppendCallback(note("interval"))
            .InsertCallback(1.5f, note("same time"))
            .Insert(0.25f, Lin(z, 10, 0.5f))
            .AppendInterval(0.5f)
            .Append(Lin(x, 0, 1))
            .PrependInterval(0.5f)
            .InsertCallback(0.0f, note("zero"))
            .OnComplete(note("complete"));
        return s;
    }
};

TEST_F(SequenceTest, TimelineOfJoinInsertIntervalAndCallbacks) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    struct Sample {
        float at;
        float x, y, z;
    };
    const Sample samples[] = {
        {0.25f, 0, 0, 0}, {1.0f, 5, 10, 5}, {1.5f, 10, 10, 10}, {2.75f, 7.5f, 10, 10}, {3.5f, 0, 10, 10},
    };
    // t carries over between samples, so they must be in ascending order. At 2.75 the second x
    // tween is 0.25 s in and has come down from 10 to 7.5.
    float t = 0;
    for (const auto& smp : samples) {
        while (t < smp.at) {
            Step(0.25f);
            t += 0.25f;
        }
        EXPECT_FLOAT_EQ(x, smp.x) << "at " << smp.at;
        EXPECT_FLOAT_EQ(y, smp.y) << "at " << smp.at;
        EXPECT_FLOAT_EQ(z, smp.z) << "at " << smp.at;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "begin", "y done", "interval", "same time", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLargeStepRunsEverythingInTimeOrder) {
    Sequence s = Build();
    // The step overshoots the 3.5 s timeline. x can end at 0 and the log can match the small-step
    // run only if the contents are still played in time order.
    Step(10.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(z, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "begin", "y done", "interval", "same time", "complete"}));
}

TEST_F(SequenceTest, FadeChangeFadeCapturesEachStartWhenReached) {
    // Curtain up, change the view behind it, curtain down.
    float alpha = 0.2f;
    int view = 0;
    std::vector<float> alphaAtChange;
    Sequence s = Tweening::Sequence()
                     .Append(Lin(alpha, 1, 0.5f))
                     .AppendCallback([&] { alphaAtChange.push_back(alpha); ++view; })
                     .Append(Lin(alpha, 0, 0.5f));
    Step(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.6f);
    Step(0.25f);
    EXPECT_EQ(view, 1);
    EXPECT_EQ(alphaAtChange, std::vector<float>{1.0f});
    Step(0.25f);
    // Halfway from 1 to 0. Had the second fade taken its start when it was built, it would run
    // from 0.2 and stand at 0.1 here.
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    s.Kill();  // stops where it stands
    Step(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, LoopsRestartReplayCallbacksAndYoyoRunsBack) {
    int passes = 0;
    Sequence roll = Tweening::Sequence().Append(Lin(x, 10, 1)).AppendCallback([&] { ++passes; }).SetLoops(-1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Goes from 0.5 to 1.5: the callback at the loop's end fires once and the remaining 0.5 s
    // plays in the next pass.
    Step(1.0f);
    EXPECT_EQ(passes, 1);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(1.0f);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(roll.IsPlaying());

    Sequence back = Tweening::Sequence().Append(Lin(y, 10, 1)).SetLoops(2, LoopType::Yoyo);
    // 1.5 s is halfway through the second, backward pass. At 2.0 the yoyo ends where it began, so
    // the final value is 0 and not 10.
    Step(1.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    Step(0.5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(back.IsActive());
}

TEST_F(SequenceTest, EaseAndDelayApplyToTheWholeTimeline) {
    bool started = false;
    // The nested tween is linear, so the quadratic shape comes from the sequence's ease alone.
    Tweening::Sequence().Append(Lin(x, 10, 1)).SetEase(Ease::InQuad).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(0.25f);
    EXPECT_FALSE(started);
    Step(0.75f);  // 0.5 s into the timeline: InQuad gives 0.25
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(x, 2.5f);
    // A nested tween's own delay shifts it on the timeline.
    Sequence d = Tweening::Sequence().Append(Lin(y, 10, 1).SetDelay(0.5f));
    EXPECT_FLOAT_EQ(d.Duration(), 1.5f);
    // 0.5 s of this step goes to the nested delay, leaving half of the 1 s tween.
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(SequenceTest, NestedSequenceAndKillTakesChildrenAlong) {
    std::vector<std::string> kills;
    Tween inner = Lin(y, 10, 1).OnKill([&] { kills.push_back("tween"); });
    Sequence child = Tweening::Sequence().Append(inner);
    // The interval delays the child by 0.5 s, so a 1 s step leaves the innermost tween halfway.
    Sequence parent = Tweening::Sequence().AppendInterval(0.5f).Append(child).OnKill([&] { kills.push_back("seq"); });
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    inner.Kill();  // nested tweens are driven by their sequence only
    EXPECT_TRUE(inner.IsActive());
    parent.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(child.IsActive());
    // The innermost tween reports its kill before the parent that caused it.
    EXPECT_EQ(kills, (std::vector<std::string>{"tween", "seq"}));
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST_F(SequenceTest, RefusesChangesOnceRunningOrMisuse) {
    // Must exist before the refused calls so that it catches their messages.
    Log::Capture capture;
    Sequence s = Tweening::Sequence().Append(Lin(x, 10, 1));
    Step(0.25f);
    s.Append(Lin(y, 10, 1));  // already running
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Tween running = Lin(z, 10, 1);
    // Gives the tween its first update; from then on it runs by itself and can't be nested.
    Step(0.25f);
    Sequence other = Tweening::Sequence().Append(running);  // a running tween
    other.Append(other);                                      // itself
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(capture.Contains("refused"));
    EXPECT_TRUE(capture.Contains("cannot be added"));
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequenceCompletesAtFirstUpdate) {
    int calls = 0;
    bool done = false;
    Sequence s = Tweening::Sequence().AppendCallback([&] { ++calls; }).OnComplete([&] { done = true; });
    // With no length, the timeline is over at any positive step, yet its callback still runs
    // first.
    Step(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackMayKillOrRestartItsSequence) {
    int later = 0;
    Sequence s = Tweening::Sequence();
    // s is declared beforehand because the lambda copies the handle, which must already refer to
    // the sequence. The 0.5 s step also covers the second callback and half the x tween, but the
    // kill stops both.
    s.AppendCallback([s]() mutable { s.Kill(); }).AppendCallback([&] { ++later; }).Append(Lin(x, 10, 1));
    Step(0.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(x, 0.0f);

    int restarts = 0;
    Sequence r = Tweening::Sequence().Append(Lin(y, 10, 1)).SetAutoKill(false);
    r.OnComplete([r, &restarts]() mutable {
        // The guard permits one restart; the second completion leaves the sequence finished but
        // active, since auto-kill is off.
        if (++restarts < 2) r.Restart();
    });
    Step(1.0f);
    EXPECT_EQ(y, 0.0f);  // rewound by the restart
    EXPECT_TRUE(r.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(r.IsPlaying());
}

} // namespace
