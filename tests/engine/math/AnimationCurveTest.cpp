/*
 * Checks curve evaluation between keys, behaviour outside the key range, and key editing.
 * Evaluation picks the pair of keys around the time and blends their values and tangents, after
 * the wrap mode has mapped an outside time. That relies on keys being sorted with distinct times,
 * which construction and the editing calls uphold.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {
// As a tangent, infinity marks a stepped segment that holds its left value.
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, HermiteBetweenKeys) {
    // k0 = (0, 0) leaving with slope 2, k1 = (2, 1) arriving with slope -1: at the mid-point
    // 0.5*0 + 0.125*2*2 + 0.5*1 - 0.125*2*(-1) = 1.25.
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)};
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.25f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Both ends are flat, so the curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 5 * t, 1e-5f) << t;
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.4f), 3.0f);

    // Three keys: each segment uses its own pair.
    AnimationCurve three{Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 0)};
    // Keys built from time and value have flat tangents, so the middle of a segment is the mean of
    // its two values.
    EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 5.0f);
}

TEST(AnimationCurve, SteppedTangents) {
    AnimationCurve out{Keyframe(0, 0, 0, kInf), Keyframe(1, 1, 0, 0), Keyframe(2, 3, 0, 0)};
    EXPECT_EQ(out.Evaluate(0.0f), 0.0f);
    // The left value holds right up to the next key and jumps exactly at it.
    EXPECT_EQ(out.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(out.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(out.Evaluate(1.5f), 2.0f); // the next segment is smooth again
    AnimationCurve in{Keyframe(0, 5), Keyframe(1, 1, kInf, 0)};
    // An infinite tangent arriving at the right key steps the segment just as one leaving the left
    // key does.
    EXPECT_EQ(in.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, WrapModes) {
    // The range is 1 to 2 and the value is t - 1, so each result below is the wrapped offset.
    // Looping takes -1.75 to offset -2.75 and then 0.25. Ping-pong mirrors offset 1.25 to 0.75,
    // and 2.25 has turned again to 0.25.
    AnimationCurve c = AnimationCurve::Linear(1, 0, 2, 1);
    EXPECT_EQ(c.Evaluate(-5), 0.0f); // clamps by default
    EXPECT_EQ(c.Evaluate(9), 1.0f);
    c.preWrapMode = WrapMode::Loop;
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(0.75f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-1.75f), 0.25f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(3.25f), 0.25f, 1e-5f);
    c.preWrapMode = WrapMode::PingPong;
    c.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(0.75f), 0.25f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    c.postWrapMode = WrapMode::ClampForever;
    EXPECT_EQ(c.Evaluate(2.25f), 1.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    AnimationCurve single{Keyframe(1, 7)};
    // One key spans no time, so there is nothing to loop over and its value is returned
    // everywhere.
    single.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(single.Evaluate(-3), 7.0f);
    EXPECT_EQ(single.Evaluate(3), 7.0f);
}

TEST(AnimationCurve, EditingKeys) {
    AnimationCurve c{Keyframe(2, 20), Keyframe(0, 0)};
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].time, 0.0f); // sorted on construction
    EXPECT_EQ(c.AddKey(Keyframe(1, 5)), 1);
    EXPECT_EQ(c.AddKey(Keyframe(1, 9)), -1); // a key already sits there
    EXPECT_EQ(c.AddKey(Keyframe(3, 30)), 3);
    EXPECT_EQ(c.length(), 4);

    // Moving re-sorts and reports the new place.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, 25)), 2);
    EXPECT_EQ(c[0].time, 1.0f);
    EXPECT_EQ(c[2].value, 25.0f);
    // Onto an occupied time: the key keeps its own time but takes the rest.
    EXPECT_EQ(c.MoveKey(2, Keyframe(3, 99)), 2);
    EXPECT_EQ(c[2].time, 2.5f);
    EXPECT_EQ(c[2].value, 99.0f);

    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys().front().time, 2.0f);
    EXPECT_THROW(c.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(c.MoveKey(-1, Keyframe()), std::out_of_range);
    EXPECT_THROW(c[5], std::out_of_range);

    // AddKey(time, value) gives the new key the slope through its neighbours: a line stays a line.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 2);
    EXPECT_EQ(line.AddKey(1, 1), 1);
    // The slope between the neighbours is (2 - 0) / (2 - 0) = 1.
    EXPECT_FLOAT_EQ(line[1].inTangent, 1.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6f);

    // Replacing the whole list sorts it too.
    line.keys({Keyframe(5, 1), Keyframe(4, 0)});
    EXPECT_EQ(line.keys().front().time, 4.0f);
}
