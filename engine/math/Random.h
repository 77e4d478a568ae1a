#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace engine {

// Global pseudo-random source (xorshift128). Seeded from the system at first use; InitState makes a
// sequence repeatable. Not synchronised: use it from the main thread only.
struct Random {
    static void InitState(int32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max) for min < max, in (max, min] for min > max, and min when they are equal.
    static int32_t Range(int32_t min, int32_t max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();
};

} // namespace engine
