/*
 * Checks single tweens: easing, value types, loops, delays, playback control, callbacks, and kills
 * by handle, id or target. A test builds a tween from a getter and a setter over a local variable,
 * advances the static TweenManager by fixed steps, and compares the variable with a value worked
 * out by hand. A tween takes its start at its first update unless a call such as From or Goto
 * needs it sooner, so the order of assignments and steps matters. Because tweens refer to locals
 * and the manager is shared, leftovers have to be cleared before those locals go away or another
 * case starts.
 */
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Reset(); }
    void TearDown() override { TweenManager::Reset(); }
    // Scaled and unscaled time advance together; tests that need them to differ call Update
    // directly.
    static void Step(float dt) { TweenManager::Update(dt, dt); }
    static void Run(float seconds, float dt) {
        // The small margin stops rounding in t from adding a step: a sum just below the target
        // would otherwise run once more.
        for (float t = 0; t < seconds - 1e-6f; t += dt) Step(dt);
    }
    // Captures v by reference, so v must outlive the tween's last update. No ease is set, so
    // callers get the default unless they choose one.
    Tween FloatTween(float& v, float end, float duration) {
        return Tweening::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
};

// ---- timings against worked examples ----

struct EaseCase {
    Ease ease;
    float duration;
    float elapsed;
    float expected;  // tween of 0 -> 10
};

TEST_F(TweenTest, EaseTimingsMatchWorkedExamples) {
    // Each expected value is 10 times the ease at elapsed / duration. InOutQuad at 0.25 is 2 *
    // 0.25 * 0.25 = 0.125, giving 1.25; OutCirc at 0.15 / 0.3 is sqrt(1 - 0.25), giving 8.66. The
    // back and elastic eases may leave the 0 to 10 range.
    const EaseCase cases[] = {
        {Ease::Linear, 4.0f, 1.0f, 2.5f},
        {Ease::InQuad, 1.0f, 0.5f, 2.5f},
        {Ease::OutQuad, 1.0f, 0.5f, 7.5f},
        {Ease::InOutQuad, 1.0f, 0.25f, 1.25f},
        {Ease::InOutQuad, 1.0f, 0.75f, 8.75f},
        {Ease::InCubic, 1.0f, 0.5f, 1.25f},
        {Ease::OutCubic, 1.0f, 0.5f, 8.75f},
        {Ease::InQuart, 1.0f, 0.5f, 0.625f},
        {Ease::OutQuint, 1.0f, 0.5f, 9.6875f},
        {Ease::InSine, 1.0f, 0.5f, 2.9289322f},
        {Ease::OutSine, 1.0f, 0.5f, 7.0710678f},
        {Ease::InOutSine, 1.0f, 0.25f, 1.4644661f},
        {Ease::InExpo, 1.0f, 0.5f, 0.3125f},
        {Ease::OutExpo, 1.0f, 0.5f, 9.6875f},
        {Ease::InCirc, 1.0f, 0.5f, 1.3397460f},
        {Ease::OutCirc, 0.3f, 0.15f, 8.6602540f},
        {Ease::InOutCirc, 1.0f, 0.25f, 0.6698730f},
        {Ease::InBack, 1.0f, 0.5f, -0.876975f},
        {Ease::OutBack, 1.0f, 0.5f, 10.876975f},
        {Ease::InOutBack, 1.0f, 0.25f, -0.9968184f},
        {Ease::InBounce, 1.0f, 0.5f, 2.34375f},
        {Ease::OutBounce, 1.0f, 0.5f, 7.65625f},
        {Ease::InElastic, 1.0f, 0.25f, -0.0552427f},
        {Ease::OutElastic, 1.0f, 0.5f, 9.7836626f},
        {Ease::OutElastic, 1.0f, 1.0f, 10.0f},
        {Ease::InOutBounce, 2.0f, 2.0f, 10.0f},
    };
    for (const auto& c : cases) {
        float v = 0;
        FloatTween(v, 10.0f, c.duration).SetEase(c.ease);
        Step(c.elapsed);
        EXPECT_NEAR(v, c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.elapsed;
        // Some cases stop before the end, and their tween still refers to this pass's v. It has to
        // go before v does, or the next Step would write through a dangling reference.
        TweenManager::Reset();
    }
}

TEST_F(TweenTest, ValueTweenStartsFromTheValueAtItsFirstUpdateWithTheDefaultEase) {
    EXPECT_EQ(Tweening::DEFAULT_EASE, Ease::OutQuad);
    float v = 0;
    Tween t = FloatTween(v, 10.0f, 1.0f);
    EXPECT_EQ(v, 0.0f);  // nothing happens until the manager updates
    v = 6.0f;            // the start value is taken at the first update
    Step(0.5f);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the remaining distance of 4, so v is 9.
    EXPECT_FLOAT_EQ(v, 6.0f + 4.0f * 0.75f);
    Step(0.5f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed on completion
}

TEST_F(TweenTest, TypedTweensInterpolateEachComponent) {
    // The end values 5 and 3 put both halfway points on a tie. Rounding halves up would give 3 and
    // 2, truncating 2 and 1; rounding to even gives 2 and 2.
    int i = 0, j = 0;
    Vector3 p{0, 0, 0};
    Color c{0, 0, 0, 1};
    Tweening::To([&] { return i; }, [&](int x) { i = x; }, 5, 1.0f).SetEase(Ease::Linear);
    Tweening::To([&] { return j; }, [&](int x) { j = x; }, 3, 1.0f).SetEase(Ease::Linear);
    Tweening::To([&] { return p; }, [&](Vector3 x) { p = x; }, Vector3{2, -4, 8}, 1.0f).SetEase(Ease::Linear);
    Tweening::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0}, 1.0f).SetEase(Ease::Linear);
    float f = 0;  // an integer end value does not turn a float tween into an integer one
    Tweening::To([&] { return f; }, [&](float x) { f = x; }, 1, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_EQ(i, 2);  // 2.5 rounds to even
    EXPECT_EQ(j, 2);  // 1.5 rounds to even
    EXPECT_EQ(p, (Vector3{1, -2, 4}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheFullTurn) {
    Vector3 fast{0, 0, 0}, full{0, 0, 0};
    // 350 degrees is reached by turning -10, so halfway is -5. The second tween keeps its end
    // value as given and passes through -180.
    Tweening::ToEuler([&] { return fast; }, [&](Vector3 e) { fast = e; }, Vector3{0, 0, 350}, 1.0f)
        .SetEase(Ease::Linear);
    Tweening::ToEuler([&] { return full; }, [&](Vector3 e) { full = e; }, Vector3{0, 0, -360}, 1.0f,
                      RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(fast.z, -5.0f);
    EXPECT_FLOAT_EQ(full.z, -180.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstUpdateOnly) {
    float v = 3;
    int completes = 0;
    Tween t = FloatTween(v, 7.0f, 0.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    // The first argument is scaled time. A zero step must not finish even a tween of zero length;
    // the next positive step does, exactly once.
    TweenManager::Update(0.0f, 0.016f);  // time scale 0: a scaled tween does not move
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.016f);
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    Step(0.016f);
    EXPECT_EQ(completes, 1);
}

// ---- loops ----

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        float at;
        float expected;
    };
    // With 1 s loops, 1.25 is a quarter into the second pass: Restart gives 2.5, Yoyo 7.5 and
    // Incremental 10 + 2.5. On the way back OutQuad is read at 0.75, giving 9.375; easing the
    // return afresh would give 5.625. At 3.0 Restart rests at 10 instead of jumping back to 0.
    const Case cases[] = {
        {LoopType::Restart, 3, Ease::Linear, 1.25f, 2.5f},
        {LoopType::Restart, 3, Ease::Linear, 3.0f, 10.0f},
        {LoopType::Yoyo, 3, Ease::Linear, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, Ease::Linear, 2.5f, 5.0f},
        {LoopType::Yoyo, 3, Ease::Linear, 3.0f, 10.0f},
        {LoopType::Yoyo, 2, Ease::Linear, 2.0f, 0.0f},
        {LoopType::Yoyo, 3, Ease::OutQuad, 1.25f, 9.375f},  // the ease mirrors on the way back
        {LoopType::Incremental, 3, Ease::Linear, 1.25f, 12.5f},
        {LoopType::Incremental, 3, Ease::Linear, 3.0f, 30.0f},
    };
    for (const auto& c : cases) {
        float v = 0;
        Tween t = FloatTween(v, 10.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        Run(c.at, 0.25f);
        EXPECT_FLOAT_EQ(v, c.expected) << "type " << static_cast<int>(c.type) << " at " << c.at;
        // One loop lasts 1 s, so the tween is auto-killed exactly when the time reaches the loop
        // count.
        EXPECT_EQ(t.IsActive(), c.at < c.loops * 1.0f);
        TweenManager::Reset();
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete) {
    float v = 0;
    bool done = false;
    Tween t = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { done = true; });
    // 100 full loops and half of another, hence 5.
    Run(100.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    // An endless tween has no end to jump to, so this neither stops it nor fires OnComplete.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(done);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

// ---- delay, clocks, control ----

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRemainder) {
    float v = 0;
    bool started = false;
    Tween t = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(0.25f);
    EXPECT_FALSE(started);
    EXPECT_TRUE(t.IsPlaying());
    v = 2.0f;  // still before the start: the start value is not taken yet
    // Total time is 0.75 s: the delay uses 0.5 and the other 0.25 moves the tween in the same
    // update. The start is the 2 assigned just before, and Elapsed leaves the delay out.
    Step(0.5f);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(v, 2.0f + 8.0f * 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(unscaled, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Scaled time stands still while unscaled time moves 0.5 s, so only the tween with
    // SetUpdate(true) changes. The next call moves both by a quarter.
    TweenManager::Update(0.0f, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 5.0f);
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
}

TEST_F(TweenTest, PauseGotoRestartAndAutoKillOff) {
    float v = 0;
    int completes = 0;
    Tween t = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetDelay(0.5f).OnComplete(
        [&] { ++completes; });
    // The start value of 0 is taken here, before any update, and the later Restart returns to it.
    t.Goto(0.25f);  // skips the delay, sets the value, stays paused
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 2.5f);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    t.Pause();
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    t.Play();
    // Only 0.5 s remains, so the excess is dropped and the value stops at 10.
    Step(1.0f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());  // auto-kill off: stays for a restart
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsComplete());

    t.Restart();  // back to the start value at once; the delay runs again
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    // This step is spent entirely on the renewed delay, which is why v is still 0.
    Step(0.5f);
    EXPECT_EQ(v, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    // Completes at once without a Step, so OnComplete counts a second time.
    t.Goto(5.0f);  // past the end: completes
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
    float a = 0, b = 0, c = 0;
    int completes = 0;
    Tween ta = FloatTween(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween tb = FloatTween(b, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // This one has not taken its start value when it is killed, yet completing it must still write
    // the end value.
    Tween tc = FloatTween(c, 10.0f, 1.0f);  // never updated
    Step(0.25f);
    ta.Kill();
    tb.Kill(true);
    tc.Kill(true);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 10.0f);
    // Of the two tweens that count, only the one killed with true adds a completion; a plain kill
    // skips OnComplete.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
    ta.Kill(true);  // a killed handle ignores everything
    ta.Restart();
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    // A default-built handle refers to no tween, and calls on it must do nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    struct Case {
        const char* name;
        int killAfterSteps;  // -1: run to the end
        bool killComplete;
        std::vector<std::string> expected;
    };
    // The tween lasts two steps of 0.25. Killing with completion writes the end value once more,
    // which adds an "update" after those already logged. An unstarted tween still reports "start"
    // first, so the order holds on every path.
    const Case cases[] = {
        {"run", -1, false, {"start", "update", "update", "complete", "kill"}},
        {"kill", 1, false, {"start", "update", "kill"}},
        {"kill complete", 1, true, {"start", "update", "update", "complete", "kill"}},
        {"kill complete unstarted", 0, true, {"start", "update", "complete", "kill"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        float v = 0;
        Tween t = FloatTween(v, 1.0f, 0.5f)
                      .OnStart([&] { log.push_back("start"); })
                      .OnUpdate([&] { log.push_back("update"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
        // A full run takes three steps although two finish it; the third shows that nothing is
        // logged after "kill".
        for (int i = 0; i < (c.killAfterSteps < 0 ? 3 : c.killAfterSteps); ++i) Step(0.25f);
        if (c.killAfterSteps >= 0) t.Kill(c.killComplete);
        EXPECT_EQ(log, c.expected) << c.name;
        // The callbacks refer to log and v of this pass, so no tween may outlive it.
        TweenManager::Reset();
    }
}

TEST_F(TweenTest, FromAndRelative) {
    float a = 10, b = 5, c = 4;
    // From swaps the ends: the given value becomes the start and the current one the goal.
    FloatTween(a, 0.0f, 1.0f).SetEase(Ease::Linear).From();  // jumps to 0 at once, runs to 10
    EXPECT_EQ(a, 0.0f);
    // Relative adds the given value to the start: 5 + 3 = 8, so halfway is 6.5.
    FloatTween(b, 3.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    // Both rules combine: the start is 4 + 2 = 6 and the goal is the old value, 4.
    FloatTween(c, 2.0f, 1.0f).SetEase(Ease::Linear).From(true);  // from 6 back to 4
    EXPECT_EQ(c, 6.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(b, 6.5f);
    EXPECT_FLOAT_EQ(c, 5.0f);
    Step(0.5f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 8.0f);
    EXPECT_EQ(c, 4.0f);
}

TEST_F(TweenTest, KillByIdAndTarget) {
    float v[4] = {};
    int owner = 0, other = 0;
    FloatTween(v[0], 1, 1).SetId("fade");
    FloatTween(v[1], 1, 1).SetId("fade");
    // Ids can be strings or numbers, and a target is matched by address, so any object can serve
    // as owner.
    FloatTween(v[2], 1, 1).SetId(7).SetTarget(&owner);
    FloatTween(v[3], 1, 1).SetTarget(&other);
    EXPECT_EQ(Tweening::KillById("fade"), 2);
    EXPECT_EQ(Tweening::KillById("none"), 0);
    // Passing true completes the tween before removing it, so v[2] holds its end value with no
    // update run. One tween is then left for KillAll to count.
    EXPECT_EQ(Tweening::KillByTarget(&owner, true), 1);
    EXPECT_EQ(v[2], 1.0f);
    EXPECT_EQ(TweenManager::TotalActiveTweens(), 1);
    EXPECT_EQ(Tweening::KillAll(), 1);
}

TEST_F(TweenTest, CustomAndCurveEases) {
    // A curve whose keys run from 0 to 2: the loop fraction is stretched onto its time.
    struct Key { float time; };
    struct Curve {
        std::vector<Key> k{{0}, {2}};
        // Halfway through the tween, 0.5 stretched over the key range 0 to 2 is t = 1, giving 0.25
        // and a value of 2.5. Unstretched, it would give 0.0625.
        float Evaluate(float t) const { return t * t / 4.0f; }
        const std::vector<Key>& keys() const { return k; }
    };
    float a = 0, b = 0;
    FloatTween(a, 10.0f, 1.0f).SetEase(Curve{});
    // A plain function gets the fraction as it is: 0.5 cubed is 0.125, so b is 1.25.
    FloatTween(b, 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 1.25f);
}

// ---- robustness ----

TEST_F(TweenTest, DeadTargetIsNeverTouched) {
    float v = 0, w = 0;
    bool alive = true, killed = false;
    int writes = 0;
    Tweening::To([&] { return v; }, [&](float x) { v = x; ++writes; }, 10.0f, 1.0f)
        .SetAliveCheck([&] { return alive; })
        .OnKill([&] { killed = true; });
    Tween inner = Tweening::To([&] { return w; }, [&](float x) { w = x; ++writes; }, 10.0f, 1.0f)
                      .SetAliveCheck([&] { return alive; });
    Sequence s = Tweening::Sequence().AppendInterval(0.5f).Append(inner);
    // The target dies before the first update, so neither setter may run at all.
    alive = false;
    Step(0.25f);
    // Brings the sequence to 0.75, past the interval and into the nested tween, whose own alive
    // check kills it. The sequence carries on without it.
    Step(0.5f);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(s.IsPlaying());  // the sequence itself goes on
}

TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTween) {
    Log::Capture capture;
    float a = 0, b = 0;
    // The exception must not escape Update: it kills this tween and is logged, and the other one
    // still gets its full step.
    Tween bad = FloatTween(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = FloatTween(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(TweenTest, TweenCreatedDuringAnUpdateStartsAtTheNextOne) {
    float a = 0, b = 0;
    // Declared outside the callback so that the handle is still there to inspect after the update
    // returns.
    Tween later;
    FloatTween(a, 1.0f, 0.25f).OnComplete([&] { later = FloatTween(b, 10.0f, 1.0f).SetEase(Ease::Linear); });
    Step(0.25f);
    EXPECT_TRUE(later.IsPlaying());
    // Had the new tween joined the update that created it, b would already be 2.5 here.
    EXPECT_EQ(b, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 2.5f);
}

} // namespace
