/*
 * Stores colour and alpha keys in time order and samples the ramp they describe. SetKeys sorts
 * both lists, which the binary search in EvaluateKeys relies on; Evaluate runs that search once
 * per list.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {
namespace {
// Shared evaluation for both kinds of key; Lerp blends two key values.
template <typename Key, typename Value, typename Get, typename Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get, Lerp lerp) {
    if (keys.empty()) return fallback;
    // First key at or after time. With keys at 0, 0.5 and 1, time 0.6 finds the key at 1 and
    // blends from 0.5 with t = 0.2.
    auto next = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (next == keys.begin()) return get(keys.front());
    if (next == keys.end()) return get(keys.back());
    if (mode == GradientMode::Fixed) return get(*next);
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    float span = k1.time - k0.time;
    float t = span > 0.0f ? (time - k0.time) / span : 1.0f;
    return lerp(get(k0), get(k1), t);
}
} // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Stable, so keys sharing a time keep the caller's order: sampling exactly there gives the
    // first of them, and blending onwards starts from the last.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color c = EvaluateKeys(
        colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Replaces whatever alpha the colour keys carried.
    c.a = EvaluateKeys(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    return c;
}

} // namespace engine
