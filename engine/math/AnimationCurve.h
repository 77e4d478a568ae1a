#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// How a curve (or animation) continues past its first or last key.
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
enum class WeightedMode : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

// A curve key: tangents are slopes (value per unit time). An infinite tangent makes a step.
// Weights are stored for round-tripping but evaluation treats every segment as unweighted.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    float inWeight = 1.0f / 3.0f, outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}
    constexpr Keyframe(float time_, float value_, float in, float out, float inW, float outW)
        : time(time_), value(value_), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW),
          weightedMode(WeightedMode::Both) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// Cubic Hermite curve through keys sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Value at time; 0 for an empty curve. Outside the keys the wrap modes apply (clamping by default).
    float Evaluate(float time) const;

    // Inserts a key and returns its index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // Inserts a key with smooth tangents (the slope through its neighbours).
    int AddKey(float time, float value);
    // Replaces the key at index and returns its new index. If another key already sits at key.time,
    // the moved key keeps its old time. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void keys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const;

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: an S-shaped ease.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace engine
