#pragma once
// Animation clips and the events they carry.
//
// Event timing rule (both the clip player and the animator): while a clip plays, advancing its
// time from t0 to t1 fires, in time order, every event with t0 < time <= t1. The first advance
// after the clip starts (Play, a state entered, a loop restarting) includes its start:
// 0 <= time <= t1. So an event exactly at 0 fires on the first advance after the clip starts
// (and again at every loop restart), and an event exactly at the length fires when playback
// reaches the end (and at the end of every loop pass). Each event fires at most once per pass.
// Events outside [0, length] never fire. Sampling never fires events.
#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    std::int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    float time = 0.0f;
};

enum class WrapMode { Once = 1, Loop = 2, ClampForever = 8 };

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, WrapMode mode = WrapMode::Once);

    float length = 0.0f;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Once;
    bool isLooping() const { return wrapMode == WrapMode::Loop; }

    // Adds an event, kept in time order (events of equal time keep the order they were added).
    void AddEvent(const AnimationEvent& e);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Replaces every event (an empty list clears them).
    void set_events(std::vector<AnimationEvent> e);

    // A per-instance copy with the same name, length and events.
    std::shared_ptr<AnimationClip> Clone() const;

    // Events due when advancing from `from` to `to` (0 <= from <= to <= length) of one pass;
    // `includeFrom` makes the lower bound inclusive (the first advance of a pass).
    void CollectEvents(float from, float to, bool includeFrom, std::vector<AnimationEvent>& out) const;

private:
    std::vector<AnimationEvent> events_;
};

// Plays a clip's time forward by `dt` under its wrap mode, collecting the events passed (see the
// rule above). `fresh` is true on the first advance of a pass and is cleared; returns false when
// a non-looping clip has reached its end (the time then stays at the length).
bool AdvanceClip(const AnimationClip& clip, float& time, float dt, bool& fresh, std::vector<AnimationEvent>& fired);

} // namespace engine
