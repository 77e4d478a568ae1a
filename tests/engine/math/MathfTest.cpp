/*
 * Pins down scalar helpers at their edges: ties, negative input, zero-length ranges, integer
 * limits and NaN. Most tests are tables of input and expected output, with exact comparison where
 * the result must be exact. SmoothDamp differs from the other helpers in that the caller keeps the
 * velocity, which is passed back in on the following call.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Mathf;

TEST(Mathf, Constants) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // This is the smallest positive denormal float, so the check would fail in a build that treats
    // denormals as zero.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(Mathf, SignMinMaxClamp) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero of either sign counts as positive, so Sign never yields 0 here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, 7.0f, 1.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({3, -2, 5}), -2);
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The positive counterpart does not fit in int32_t, so callers cannot rely on the result being
    // non-negative.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN); // defined, no overflow
    EXPECT_EQ(Mathf::Abs(-4), 4);
}

TEST(Mathf, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // The range may run downwards: (12 - 20) / (10 - 20) = 0.8. Equal ends would divide by zero
    // and give 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 7), 4.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360: the result is not wrapped
    // back below 360. In the other direction it is -20, giving 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // The step is a distance, so it stays positive even when moving down.
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // Within reach the target comes back as it was given, 10 and not the equivalent 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, RepeatPingPongDeltaAngle) {
    struct Case { float t, len, repeat, pingpong; };
    // Repeat covers 0 up to but excluding the length, so (3, 3) gives 0, while PingPong reaches
    // its top there and gives 3. PingPong has a period of twice the length: -4 with length 3 maps
    // to 2 within a period of 6.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {7, 3, 1, 1}, {3, 3, 0, 3},
        {-1, 3, 2, 1}, {-3, 3, 0, 3}, {-4, 3, 2, 2}, {-0.5f, 2, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.len), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.len), c.pingpong) << c.t;
    }
    struct Angle { float from, to, delta; };
    // Differences lie above -180 and up to +180, so a half turn is positive in either direction,
    // and 181 becomes -179.
    const Angle angles[] = {{350, 10, 20}, {10, 350, -20}, {1080, 90, 90}, {0, 180, 180},
                            {0, -180, 180}, {0, 181, -179}, {-720, 30, 30}, {45, 45, 0}};
    for (const Angle& a : angles) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(a.from, a.to), a.delta) << a.from << "->" << a.to;
}

TEST(Mathf, RoundingHalfToEven) {
    struct Case { float in, out; };
    // Halves go to the even neighbour. At 8388609 floats have no fractional bits left, and
    // rounding by adding 0.5 would land on 8388610.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(4.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f)); // tolerance scales with size
    EXPECT_FALSE(Mathf::Approximately(1000000.0f, 1000002.0f));
    // Near zero a relative tolerance shrinks to nothing, so a tiny absolute one takes over: one
    // Epsilon passes, 1e-43 does not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-43f));
}

TEST(Mathf, PowersOfTwo) {
    struct Case { int32_t in, closest; bool isPow; };
    // Ties go down: 3 lies midway between 2 and 4 and gives 2. 100 is 36 from 64 but 28 from 128.
    // Zero and negative input give 0.
    const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, true}, {3, 2, false}, {5, 4, false},
                          {6, 4, false}, {7, 8, false}, {100, 128, false}, {1024, 1024, true}, {-4, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
    }
    EXPECT_EQ(Mathf::NextPowerOfTwo(129), 256);
}

TEST(Mathf, SmoothDampKnownStep) {
    float v = 0;
    float out = Mathf::SmoothDamp(0, 10, v, 1.0f, Mathf::Infinity, 0.1f);
    // omega = 2, x = 0.2, exp = 1 / (1 + 0.2 + 0.0192 + 0.00188)
    double exp = 1.0 / (1.0 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008);
    // The offset from the target is -10 and the damped term is (0 + 2 * -10) * 0.1 = -2, so the
    // position is 10 + (-10 - 2) * exp. The new velocity is (0 - 2 * -2) * exp.
    EXPECT_NEAR(out, 10.0 - 12.0 * exp, 1e-5);
    EXPECT_NEAR(v, 4.0 * exp, 1e-5);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float pos = 0, vel = 0, prev = 0;
    // Ten seconds against a smoothing time of 0.3 s is ample to settle. Position may neither pass
    // the target nor move back.
    for (int i = 0; i < 600; ++i) {
        pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(pos, 10.0f);
        ASSERT_GE(pos, prev);
        prev = pos;
    }
    EXPECT_NEAR(pos, 10.0f, 1e-3f);

    // A large velocity towards the target would carry past it: it stops there instead.
    vel = 100;
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, vel, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
    // The velocity must be cleared with the stop, or the next call would push past the target
    // again.
    EXPECT_EQ(vel, 0.0f);

    // The speed limit bounds the distance covered.
    pos = 0, vel = 0;
    for (int i = 0; i < 60; ++i) pos = Mathf::SmoothDamp(pos, 100, vel, 0.5f, 2.0f, 1.0f / 60.0f);
    // One second at a limit of 2 units per second covers about 2 at most; the lower bound leaves
    // room for the acceleration at the start.
    EXPECT_GT(pos, 1.0f);
    EXPECT_LE(pos, 2.05f);
}

TEST(Mathf, PerlinNoise) {
    // Gradient noise is zero at whole coordinates, which is the middle of the 0 to 1 output range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);
    float lo = 1, hi = 0, maxStep = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 50; ++j) {
            // Sampling runs x from -3 to about 4.4, so negative coordinates and several cell
            // borders are covered.
            float x = i * 0.037f - 3.0f, y = j * 0.113f + 0.5f;
            float n = Mathf::PerlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            maxStep = std::max(maxStep, std::fabs(n - Mathf::PerlinNoise(x + 0.001f, y)));
            // The same input must give the same value, with no state kept between calls.
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.4f); // actually varies
    EXPECT_LT(maxStep, 0.01f); // and is continuous
    // NaN belongs to no cell, so the neutral middle value is returned.
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
}
