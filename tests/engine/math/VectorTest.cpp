/*
 * Checks the vector functions with small inputs whose results can be worked out by hand, including
 * zero vectors, clamped factors and steps longer than the way left. Near is used where rounding
 * may creep in. The last test runs SmoothDamp as a frame loop would, feeding position and velocity
 * back into each call.
 */
#include "tests/engine/math/Near.h"

#include "engine/math/Vector.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Vector, AnglesUnsignedAndSigned) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3(2, 0, 0)), 45.0f);
    // A zero vector has no direction, so the angle is defined as 0 instead of dividing by a zero
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // For parallel vectors rounding can push the cosine above 1, where acos gives NaN.
    EXPECT_EQ(Vector3::Angle(Vector3(3, 0, 0), Vector3(5, 0, 0)), 0.0f);
    // Turning right about up is positive in a left-handed frame.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f);
    // In 2D counterclockwise is positive, so right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
}

TEST(Vector, ProjectReflectClamp) {
    // The length of the second vector must not matter: dot 2 over squared length 4, times (2, 0,
    // 0), gives (1, 0, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(1, 1, 0), Vector3(2, 0, 0)), Vector3(1, 0, 0)));
    EXPECT_EQ(Vector3::Project(Vector3(1, 1, 0), Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(1, 1, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
    // The length is 5, so each component is scaled by 2 / 5. A vector already within the limit is
    // returned unchanged, as the next line shows.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, 10), 1), Vector2(0, 1));
}

TEST(Vector, NormalizeLerpMoveTowards) {
    EXPECT_EQ(Vector3(0, 0, 5).normalized(), Vector3::forward());
    // Too short to give a dependable direction, so it becomes zero instead of a unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0, -3).normalized(), Vector2::down());
    Vector2 v(4, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector2::right());
    EXPECT_EQ(Vector3::Normalize(Vector3(0, 2, 0)), Vector3::up());

    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(10, 20, 30), 2), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(10, 20, 30), 2), Vector3(20, 40, 60));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(4, 8), 0.25f), Vector2(1, 2));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2(0, 0), Vector2(4, 8), -1), Vector2(-4, -8));

    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // A step longer than the distance lands on the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 20), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(1, 1), Vector2(1, 5), 1), Vector2(1, 2));

    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, -1)), Vector2(8, -3));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
}

TEST(Vector, ApproximatelyIsTheEnginesEquality) {
    // Brackets the tolerance: a difference of 0.000001 counts as equal, 0.0001 does not.
    EXPECT_TRUE(Vector3::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
    EXPECT_FALSE(Vector3::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
    EXPECT_TRUE(Vector2::Approximately(Vector2(1, 2), Vector2(1.000001f, 2)));
    EXPECT_FALSE(Vector2::Approximately(Vector2(1, 2), Vector2(1.0001f, 2)));
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
    const Vector3 target(10, -5, 2);
    Vector3 pos(0, 0, 0), vel;
    float prevDist = Vector3::Distance(pos, target);
    // 600 steps of 1/60 s are 10 s, or 40 smooth times, ample to settle. vel carries the motion
    // between calls and must be the same variable each time.
    for (int i = 0; i < 600; ++i) {
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        float d = Vector3::Distance(pos, target);
        ASSERT_LE(d, prevDist + 1e-5f);
        // The motion starts at the origin, so target is also its direction. The dot product falls
        // from 129 to 0 and would turn negative past the target.
        ASSERT_GE(Vector3::Dot(target - pos, target), -1e-4f); // never passes the target
        prevDist = d;
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));

    // A speed of 50 with only 1 unit to go would overshoot in one step of 0.1 s. The result must
    // stop at the target and clear the velocity.
    Vector2 p2(0, 0), v2(0, 50);
    EXPECT_EQ(Vector2::SmoothDamp(p2, Vector2(0, 1), v2, 0.3f, Mathf::Infinity, 0.1f), Vector2(0, 1));
    EXPECT_EQ(v2, Vector2::zero());

    // The speed limit applies to the length of the motion, not per axis.
    Vector3 p3, v3;
    for (int i = 0; i < 60; ++i) p3 = Vector3::SmoothDamp(p3, Vector3(100, 100, 0), v3, 0.5f, 2.0f, 1.0f / 60.0f);
    // One second at speed 2 covers at most 2 units, plus slack. A limit per axis would allow up to
    // 2.83 on this diagonal.
    EXPECT_LE(p3.magnitude(), 2.05f);
}
