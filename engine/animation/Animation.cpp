/*
 * Plays clips held in named states and passes the events they cross to receivers on the same
 * object. Play marks one state enabled and fresh; each Update then moves the enabled states
 * through AdvanceClip, which reports the events passed and whether the clip goes on. Events of all
 * states are gathered first and delivered once the states are settled.
 */
#include "engine/animation/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void DeliverAnimationEvents(GameObject* go, const std::vector<AnimationEvent>& events) {
    for (const auto& e : events) {
        if (!go || !go->alive()) return;
        bool taken = false;
        // The list is rebuilt for each event and held as Refs, because a handler may add or remove
        // components, which would upset a direct walk over components().
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            auto* recv = dynamic_cast<AnimationEventReceiver*>(r.get());
            if (!recv) continue;
            try {
                // The call stands left of ||, so later receivers are still called after one has
                // answered true.
                taken = recv->HandleAnimationEvent(e) || taken;
            } catch (const std::exception& ex) {
                taken = true;
                Log::Exception("animation event \"" + e.functionName + "\" on '" + go->name() + "'", ex);
            }
        }
        if (!taken) Log::Warning("AnimationEvent \"" + e.functionName + "\" on '" + go->name() + "' has no receiver");
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    if (AnimationState* s = Find(name)) {
        // A replaced clip restarts from 0, while the state keeps its enabled flag, speed and
        // weight.
        s->clip = std::move(c);
        s->time = 0;
        return;
    }
    AnimationState s;
    s.name = name;
    s.clip = std::move(c);
    // Growing the vector can move the states, so pointers from Find or operator[] must not be kept
    // across an add.
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; }),
                  states_.end());
}

void Animation::RemoveClip(const std::shared_ptr<AnimationClip>& c) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.clip == c; }),
                  states_.end());
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return s.clip;
    return nullptr;
}

AnimationState* Animation::Find(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) { return Find(name); }

bool Animation::Play() {
    if (!clip) return false;
    if (!Find(clip->name())) AddClip(clip, clip->name());
    return Play(clip->name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) return false;
    for (auto& o : states_)
        if (&o != s && o.enabled) {
            o.enabled = false;
            o.time = 0;
            o.weight = 0;
        }
    // A state already playing is left alone, so its time goes on and events at 0 do not fire
    // again.
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 1;
        s->fresh_ = true;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
        s.weight = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::Advance(float dt) {
    std::vector<AnimationEvent> fired;
    for (auto& s : states_) {
        if (!s.enabled || !s.clip) continue;
        // With length 1, time 0.75 and a step of 0.5, events in (0.75, 1] are gathered; a Once
        // clip then ends and rewinds, while ClampForever stays enabled at 1.
        if (!AdvanceClip(*s.clip, s.time, dt * s.speed, s.fresh_, fired)) {
            s.enabled = false;   // a clip that ran to its end rewinds, as Stop does
            s.weight = 0;
            s.time = 0;
        }
    }
    // Delivered after the loop, since a handler may call Play or AddClip and change states_ under
    // it.
    if (!fired.empty()) DeliverAnimationEvents(owner(), fired);
}

void Animation::Awake() {
    if (clip && !Find(clip->name())) AddClip(clip, clip->name());
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() { Advance(Time::deltaTime()); }

} // namespace engine
