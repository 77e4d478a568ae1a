/*
 * Pins down the rotation and matrix conventions of the engine with cases worked out by hand. Most
 * tests run a table of inputs through one function and compare the result by its effect on vectors
 * or as a rotation, since q and -q, or two different Euler triples, can mean the same turn.
 * Quaternion results are often checked against Quaternion::Euler, so the axis and order cases of
 * the first test are the base that the later ones rest on. The matrix tests in turn use
 * quaternions as their reference for TRS.
 */
#include "tests/engine/math/Near.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

// Fixes the sign of each axis and the order of the three turns. For (0, 90, 90) on up, the z turn
// gives (-1, 0, 0) and the y turn then carries that to (0, 0, 1). With y first, up would stay put
// and end at (-1, 0, 0), so the case tells the two orders apart.
TEST(Quaternion, EulerRotatesKnownAxes) {
    struct Case { Vector3 euler, in, out; };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::right(), {0, 0, -1}},
        {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},
        {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        {{90, 0, 0}, Vector3::up(), {0, 0, 1}},
        {{0, 0, 90}, Vector3::right(), {0, 1, 0}},
        {{0, 180, 0}, Vector3::forward(), {0, 0, -1}},
        // z is applied first, then x, then y.
        {{0, 90, 90}, Vector3::up(), {0, 0, 1}},
        {{90, 90, 0}, Vector3::forward(), {0, -1, 0}},
        {{90, 0, 90}, Vector3::right(), {0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << c.euler << " * " << c.in;
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case { Vector3 in, out; };
    // Expected angles are wrapped into one turn: -10 becomes 350 and 370 becomes 10. In the two
    // locked cases z comes back as 0 and y takes the combined turn, 30 - 20 = 10 at x = 90 and 30
    // + 20 = 50 at x = -90.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},     {{-10, 200, 370}, {350, 200, 10}},
        {{45, 0, 0}, {45, 0, 0}},       {{300, 45, 120}, {300, 45, 120}}, {{0, -90, 0}, {0, 270, 0}},
        {{80, 10, 250}, {80, 10, 250}}, {{0, 0, 180}, {0, 0, 180}},
        // Gimbal lock at x = +-90: y and z share one axis and fold into y.
        {{90, 30, 20}, {90, 10, 0}},    {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << c.in;
        // Compared as a rotation too, so that the angles are shown to rebuild q and not just to
        // match the table.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.in;
        // The range is half open: a full turn has to come back as 0, not 360.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // Any rotation survives the round trip, including those just off the lock.
    for (float x : {-90.0f, -89.999f, -89.95f, -60.0f, -1.0f, 0.0f, 30.0f, 89.9f, 89.99f, 89.9999f, 90.0001f, 135.0f})
        for (float y = -180; y <= 180; y += 45)
            for (float z = -170; z <= 190; z += 60) {
                Quaternion q = Quaternion::Euler(x, y, z);
                // Only the rotation is compared, because the angles are not unique: x = 135 equals
                // x = 45 with y and z each turned by 180. ASSERT stops at the first bad triple
                // instead of reporting hundreds of them.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.002f)) << x << "," << y << "," << z;
            }
}

TEST(Quaternion, AngleAxis) {
    // The axis has length 2 on purpose. It must be normalized on the way in, or the angle and axis
    // read back below would be off.
    Quaternion q = Quaternion::AngleAxis(60, Vector3(0, 2, 0));
    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::up()));
    // Identity has no axis of its own, so right is the agreed answer. Both outputs still hold 60
    // degrees and up from the call above, which means they have to be overwritten here.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    // A zero axis gives no direction to turn about and yields identity rather than NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, AngleInverseAndEquality) {
    Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
    // Negating all four components leaves the rotation unchanged, so the angle must be exactly 0
    // and not 360.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
    // Brackets the tolerance: 0.01 degrees shifts the nonzero components by about 0.00006 and
    // passes, while the full degree below shifts them by about 0.006 and fails.
    EXPECT_TRUE(Quaternion::Approximately(q, Quaternion::AngleAxis(90.01f, Vector3::up())));
    EXPECT_FALSE(Quaternion::Approximately(q, Quaternion(-q.x, -q.y, -q.z, -q.w))); // compares components
    EXPECT_FALSE(Quaternion::Approximately(q, Quaternion::Euler(0, 91, 0)));
    Quaternion n(0, 0, 0, 2);
    n.Normalize();
    EXPECT_EQ(n, Quaternion::identity());
    // Length 0 cannot be divided out, so the result falls back to identity.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
}

TEST(Quaternion, SlerpAndLerp) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps t to 1 and stops at b. The unclamped form carries on along the arc, so t = 2
    // doubles 90 degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    // Interpolating components matches the arc at the midpoint and the ends but drifts from it in
    // between, so a check at t = 0.25 like the one for Slerp would not hold for it.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1), a));
    // The shorter way round: 270 degrees one way is 90 the other.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // Without taking the nearer of q and -q, halfway would be 135 degrees instead of -45.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    Quaternion c = Quaternion::Euler(10, 20, 30);
    // Equal inputs are an edge case: the arc formula divides by the sine of the angle between
    // them, which is 0 here.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, c, 0.3f), c));
}

TEST(Quaternion, LookRotation) {
    struct Case { Vector3 forward, up, euler; };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {Vector3::down(), Vector3::forward(), {90, 0, 0}},
        {Vector3::forward(), Vector3::right(), {0, 0, 270}},
        {Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The Euler comparison also fixes the roll about the view direction, which the forward
        // check below cannot see.
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << c.forward << " up " << c.up;
        // The (1, 0, 1) case is not of unit length, so the expected direction has to be normalized
        // first.
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
    }
    // Up is only a hint and need not be perpendicular to forward. Positive x turns forward
    // downwards, so looking up by 45 degrees is -45.
    Quaternion tilted = Quaternion::LookRotation(Vector3(0, 1, 1), Vector3::up());
    EXPECT_TRUE(SameRotation(tilted, Quaternion::Euler(-45, 0, 0)));
    // Up along forward: still looks the right way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, FromToAndRotateTowards) {
    struct Case { Vector3 from, to; };
    // Opposite pairs have a zero cross product and so no axis of their own. One pair lies along
    // each coordinate axis, so that a fixed fallback axis would be caught when it is parallel to
    // the input. The last pair differs only in length and needs no turn.
    const Case cases[] = {{Vector3::right(), Vector3::up()},      {Vector3::forward(), Vector3::back()},
                          {Vector3::up(), Vector3::down()},       {Vector3::right(), Vector3::left()},
                          {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}, {Vector3(0, 0, 2), Vector3(0, 0, 7)}};
    // Many rotations carry one direction onto another, so only the place where the start vector
    // lands is checked.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
            << c.from << " -> " << c.to;
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());

    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), to, 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // A step of 200 is larger than the 90 degrees left, so the result is the target itself and
    // does not go past it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 200), to);
}

TEST(Matrix4x4, TrsAndItsParts) {
    Vector3 pos(1, 2, 3), scale(2, 3, 4);
    Quaternion rot = Quaternion::Euler(30, 40, 50);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    // The zero vector isolates the translation: as a point it must land on pos, as a vector it
    // must stay zero.
    for (Vector3 v : {Vector3(1, 0, 0), Vector3(0.5f, -2, 7), Vector3::zero()}) {
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), pos + rot * Vector3::Scale(scale, v)));
        EXPECT_TRUE(Near(m.MultiplyPoint(v), pos + rot * Vector3::Scale(scale, v), 2e-5f));
        EXPECT_TRUE(Near(m.MultiplyVector(v), rot * Vector3::Scale(scale, v)));
        EXPECT_TRUE(Near(Matrix4x4::Rotate(rot).MultiplyVector(v), rot * v));
    }
    // The rightmost factor acts first: scale, then rotate, then translate. Any other order would
    // change the entries for this uneven scale.
    Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << i;
    EXPECT_EQ(m.GetPosition(), pos);
    // 2 * 3 * 4 = 24. The rotation contributes a factor of 1 and the translation nothing.
    EXPECT_FLOAT_EQ(m.determinant(), 24.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.transpose().transpose(), m);
}

TEST(Matrix4x4, InverseRoundTrip) {
    Matrix4x4 general;
    // Neither the last row nor the last column is (0, 0, 0, 1), so an inverse that handles only
    // affine matrices would fail.
    const float values[16] = {2, 0, 1, 3, 1, 4, 0, -1, 0, 1, 5, 2, 1, 0, -2, 6};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    for (const Matrix4x4& m : {Matrix4x4::TRS({5, -3, 2}, Quaternion::Euler(10, 70, -20), {1, 2, 0.5f}),
                               Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000), general}) {
        Matrix4x4 p = m * m.inverse();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(p(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
    }
    // Flattening y makes the determinant 0. The zero matrix is the signal for having no inverse.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, Projections) {
    // The camera looks down -z, and the near and far planes map to -1 and 1. With 90 degrees
    // vertically the half height at distance 1 is tan 45 = 1, and the aspect of 2 makes the half
    // width 2, so (2, 1, -1) is the near corner.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, -10}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -0.1f}), {-1, -1, -1}));

    // LookAt places an object in the world and is not a view matrix: the origin moves to the first
    // argument and +z turns towards the second.
    Matrix4x4 look = Matrix4x4::LookAt({1, 1, 1}, {1, 1, 5}, Vector3::up());
    EXPECT_TRUE(Near(look.MultiplyPoint3x4(Vector3::zero()), {1, 1, 1}));
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::forward()), Vector3::forward()));
    Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero(), {3, 0, 0}, Vector3::up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up()), Vector3::up()));
}
