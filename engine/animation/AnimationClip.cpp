/*
 * Keeps a clip's events sorted by time and moves a play position through them. AdvanceClip splits
 * a step into stretches within one pass and lets CollectEvents gather each, with the fresh flag
 * deciding whether the start of a stretch counts. The caller keeps time and fresh between calls.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, WrapMode mode) : length(clipLength), wrapMode(mode) {
    set_name(std::move(clipName));
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, e);
}

void AnimationClip::set_events(std::vector<AnimationEvent> e) {
    std::stable_sort(e.begin(), e.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(e);
}

std::shared_ptr<AnimationClip> AnimationClip::Clone() const {
    auto c = std::make_shared<AnimationClip>(name(), length, wrapMode);
    c->frameRate = frameRate;
    c->events_ = events_;
    c->set_address(address());
    return c;
}

void AnimationClip::CollectEvents(float from, float to, bool includeFrom, std::vector<AnimationEvent>& out) const {
    for (const auto& e : events_) {
        if (e.time < 0.0f || e.time > length) continue;
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) out.push_back(e);
    }
}

bool AdvanceClip(const AnimationClip& clip, float& time, float dt, bool& fresh, std::vector<AnimationEvent>& fired) {
    const float len = clip.length;
    // A negative step, as from a negative speed, counts as 0 and cannot run the clip backwards.
    if (dt < 0.0f) dt = 0.0f;
    if (len <= 0.0f) {
        clip.CollectEvents(0.0f, 0.0f, fresh, fired);
        fresh = false;
        time = 0.0f;
        return clip.isLooping();
    }
    float target = time + dt;
    if (!clip.isLooping()) {
        float end = target < len ? target : len;
        if (fresh || end > time) clip.CollectEvents(time, end, fresh, fired);
        fresh = false;
        time = end;
        // ClampForever still reports true at the end, so the player keeps its state active at the
        // last time.
        return target < len || clip.wrapMode == WrapMode::ClampForever;
    }
    // Looping: one pass to the end, then whole or partial passes from 0.
    for (int guard = 0; guard < 1000; ++guard) {
        if (target < len) {
            if (fresh || target > time) clip.CollectEvents(time, target, fresh, fired);
            fresh = false;
            time = target;
            return true;
        }
        // Length 1, time 0.75, step 0.5: the first round takes (0.75, 1] and leaves target 0.25;
        // the next takes [0, 0.25].
        clip.CollectEvents(time, len, fresh, fired);
        target -= len;
        time = 0.0f;
        fresh = true;
    }
    // Reached after 1000 passes in one step; the rest of the step is dropped.
    time = 0.0f;
    return true;
}

} // namespace engine
