#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

// Scalar maths with the engine's semantics (32-bit floats, angles in degrees where named so).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // Smallest positive (denormal) float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    // The most negative value maps to itself instead of overflowing.
    static int32_t Abs(int32_t v) { return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v; }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // Of a list; an empty list gives 0.
    static float Min(std::initializer_list<float> v) { return Fold(v, [](float a, float b) { return b < a; }); }
    static float Max(std::initializer_list<float> v) { return Fold(v, [](float a, float b) { return b > a; }); }
    static int32_t Min(std::initializer_list<int32_t> v) { return Fold(v, [](int32_t a, int32_t b) { return b < a; }); }
    static int32_t Max(std::initializer_list<int32_t> v) { return Fold(v, [](int32_t a, int32_t b) { return b > a; }); }

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int32_t Clamp(int32_t v, int32_t min, int32_t max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // t wrapped into [0, length); negative t wraps from the top.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; updates velocity. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Near-equality scaled to the operands' size.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Nearest integer value, halves to even.
    static float Round(float f) {
        float fl = std::floor(f);
        float diff = f - fl;
        if (diff > 0.5f) return fl + 1.0f;
        if (diff < 0.5f) return fl;
        return std::fmod(fl, 2.0f) == 0.0f ? fl : fl + 1.0f;
    }
    static int32_t RoundToInt(float f) { return static_cast<int32_t>(Round(f)); }
    static int32_t FloorToInt(float f) { return static_cast<int32_t>(std::floor(f)); }
    static int32_t CeilToInt(float f) { return static_cast<int32_t>(std::ceil(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Tan(float r) { return std::tan(r); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Smooth 2D gradient noise, roughly in [0, 1]; 0.5 at every integer lattice point.
    static float PerlinNoise(float x, float y);

    static bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v (1 for v <= 1).
    static int32_t NextPowerOfTwo(int32_t v) {
        int32_t p = 1;
        while (p < v && p < (1 << 30)) p <<= 1;
        return p;
    }
    // Nearest power of two; a tie goes to the smaller one. 0 for v <= 0.
    static int32_t ClosestPowerOfTwo(int32_t v) {
        if (v <= 0) return 0;
        int32_t next = NextPowerOfTwo(v);
        int32_t prev = next > 1 ? next >> 1 : 1;
        return (next - v) < (v - prev) ? next : prev;
    }

private:
    template <typename T, typename Better>
    static T Fold(std::initializer_list<T> v, Better better) {
        if (v.size() == 0) return T(0);
        T r = *v.begin();
        for (T x : v)
            if (better(r, x)) r = x;
        return r;
    }
};

} // namespace engine
