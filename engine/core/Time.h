#pragma once
#include <cstdint>

namespace engine {

// The frame clock, advanced by the player loop. Inside a fixed step, deltaTime is the fixed
// step and time is the fixed-step time.
class Time {
public:
    static float deltaTime();              // scaled frame time (0 while the time scale is 0)
    static float unscaledDeltaTime();
    static float fixedDeltaTime();         // 0.02 s
    static float fixedUnscaledDeltaTime(); // real duration of a fixed step
    static float time();                   // scaled seconds since start
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void set_timeScale(float scale); // negative or non-finite values are refused
    static std::int32_t frameCount();       // frames started so far
    static bool inFixedTimeStep();
};

} // namespace engine
