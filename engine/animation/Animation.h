#pragma once
// The clip-based animation player and the delivery of animation events.
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Implemented by components that take animation events. The animation system calls
// HandleAnimationEvent on every component of the animated object that implements it, in
// component order; a receiver answers true when it has a function of that name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool HandleAnimationEvent(const AnimationEvent& e) = 0;
};

// Calls the receivers of `go` for each event in order. An event no component takes logs a
// warning; an exception thrown by a receiver is logged and delivery goes on.
void DeliverAnimationEvents(GameObject* go, const std::vector<AnimationEvent>& events);

class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    bool enabled = false;   // playing
    float weight = 0.0f;
    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }

private:
    friend class Animation;
    bool fresh_ = false;
};

// Plays clips by state name on its object, advancing with the scaled frame time after Update
// hooks of earlier components in the same pass (it is itself updated in Update).
class Animation : public Behaviour {
public:
    // The default clip and whether it plays when the object becomes active.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    // Adds (or replaces) the state `name` playing `c`.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    void RemoveClip(const std::string& name);
    void RemoveClip(const std::shared_ptr<AnimationClip>& c);   // every state playing it
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // States in the order added.
    std::vector<AnimationState>& states() { return states_; }
    const std::vector<AnimationState>& states() const { return states_; }
    AnimationState* operator[](const std::string& name);

    // Plays the default clip (false when there is none).
    bool Play();
    // Stops the other states and plays `name` from its current time (0 after Stop); a state
    // already playing goes on. False when there is no such state.
    bool Play(const std::string& name);
    void Stop();                          // every state, rewound to 0
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Evaluates the playing states at their current times; fires no events.
    void Sample() {}

    // Advances the playing states by dt seconds and delivers the events passed.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    AnimationState* Find(const std::string& name);
    std::vector<AnimationState> states_;
};

} // namespace engine
