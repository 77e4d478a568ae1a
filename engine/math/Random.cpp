/*
 * Keeps one process-wide xorshift generator and derives the public samples from its 32-bit output.
 * Next() seeds the state on first use unless InitState() has already done so, then advances it.
 * The float range, points and rotations are built on value(), while the integer range uses Next()
 * directly. Because the state is shared, an extra draw anywhere shifts the results that follow.
 */
#include "engine/math/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
struct State {
    uint32_t s[4];
    bool seeded = false;
};

State& GetState() {
    static State state;
    return state;
}

void Seed(State& st, uint32_t seed) {
    // Spread the seed over the four words (the classic linear-congruential initialiser).
    st.s[0] = seed;
    // Seed 0 gives 0, 1, 1812433255 as its first three words; adding i is what gets a zero seed
    // off zero.
    for (int i = 1; i < 4; ++i) st.s[i] = 1812433253u * (st.s[i - 1] ^ (st.s[i - 1] >> 30)) + static_cast<uint32_t>(i);
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[3] = 1; // xorshift must not start from all zeros
    st.seeded = true;
}

uint32_t Next() {
    State& st = GetState();
    if (!st.seeded) {
        std::random_device rd;
        uint32_t seed = rd() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Seed(st, seed);
    }
    uint32_t t = st.s[0] ^ (st.s[0] << 11);
    st.s[0] = st.s[1];
    st.s[1] = st.s[2];
    st.s[2] = st.s[3];
    st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t ^ (t >> 8);
    return st.s[3];
}
} // namespace

void Random::InitState(int32_t seed) { Seed(GetState(), static_cast<uint32_t>(seed)); }

// The mask keeps 23 bits, which a float holds exactly, and all ones divided by 8388607 is exactly
// 1.
float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
    float t = value();
    return t >= 1.0f ? max : min + (max - min) * t;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    // Widened to 64 bits because the distance between two int32 values can exceed int32. Range(5,
    // 2) has span -3 and n 3, so it yields 5, 4 or 3.
    int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min);
    uint64_t n = static_cast<uint64_t>(span < 0 ? -span : span);
    int64_t offset = static_cast<int64_t>(Next() % n);
    return static_cast<int32_t>(span > 0 ? min + offset : min - offset);
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // Area grows with the square of the radius, so the root keeps points from crowding the centre:
    // 0.25 maps to radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    // Uniform sampling of unit quaternions from three uniform numbers.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

} // namespace engine
