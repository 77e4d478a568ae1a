/*
 * Lets the math tests compare engine values within a tolerance and print them readably on failure.
 * The stream operators sit in namespace engine because GoogleTest finds them there by
 * argument-dependent lookup. The comparisons return an AssertionResult for EXPECT_TRUE, and use
 * those operators to put both values and the tolerance or measured angle into the message.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {
inline std::ostream& operator<<(std::ostream& o, Vector2 v) { return o << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& o, Vector3 v) { return o << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline std::ostream& operator<<(std::ostream& o, Quaternion q) {
    return o << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& o, Color c) {
    return o << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

namespace mathtest {
// Each component is checked on its own, so the total distance may exceed tol. A NaN component
// makes its comparison false and therefore fails.
inline testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float tol = 1e-5f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}
inline testing::AssertionResult Near(engine::Color a, engine::Color b, float tol = 1e-5f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}
// Same rotation (q and -q are the same), to within tolDegrees.
inline testing::AssertionResult SameRotation(engine::Quaternion a, engine::Quaternion b, float tolDegrees = 0.01f) {
    // Half the chord between the unit quaternions (or the nearer of q and -q) gives the angle without
    // the loss of precision acos has near 1.
    a = a.normalized();
    b = b.normalized();
    auto chord = [](double x, double y, double z, double w) { return std::sqrt(x * x + y * y + z * z + w * w); };
    // The chord is 2 sin(angle / 4), hence the 4 asin(d / 2) below. Identity against 90 degrees
    // about y gives d = 0.7654, asin(0.3827) = 22.5 degrees, times 4 = 90. The subtraction runs in
    // double to keep small differences.
    double d = std::min(chord(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z, double(a.w) - b.w),
                        chord(double(a.x) + b.x, double(a.y) + b.y, double(a.z) + b.z, double(a.w) + b.w));
    double angle = 4.0 * std::asin(std::min(1.0, d / 2.0)) * 57.29577951308232;
    if (angle <= tolDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " and " << b << " differ by " << angle << " degrees";
}
} // namespace mathtest
