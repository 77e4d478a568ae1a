#pragma once
// The animator: a controller of states (each playing a clip), parameters (float, int, bool,
// trigger) and transitions between states; an override controller that replaces clips of
// another controller; the component that runs it on its object and delivers clip events (with
// the timing rule of AnimationClip.h).
//
// Per advance: the transitions are tested (those from any state first, then the current
// state's, each list in authored order); the first whose conditions hold (and whose exit time,
// when it has one, is reached) switches at once to its target state, which starts at time 0;
// a trigger used by a transition is consumed. Then the current state's clip advances.
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string from;                 // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
};

struct AnimatorControllerState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
};

// Base of the controllers an animator runs.
class RuntimeAnimatorController : public Asset {
public:
    // Every clip the controller plays (after overrides), in state order, each once.
    virtual std::vector<std::shared_ptr<AnimationClip>> animationClips() const = 0;
    // The state machine underneath (the controller itself, or the one an override wraps).
    virtual const class AnimatorController* graph() const = 0;
    // The clip that plays for an authored clip (the replacement when overridden).
    virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const { return clip; }
};

class AnimatorController : public RuntimeAnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::string defaultState;         // empty: the first state

    std::vector<std::shared_ptr<AnimationClip>> animationClips() const override;
    const AnimatorController* graph() const override { return this; }
    const AnimatorControllerState* FindState(const std::string& name) const;
};

// Replaces clips of another controller; states, parameters and transitions stay the wrapped
// controller's, so the clip and state names callers use are unchanged.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller);

    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
    void set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c);

    // The replacement of an original clip (none when not overridden).
    std::shared_ptr<AnimationClip> Get(const std::shared_ptr<AnimationClip>& original) const;
    // Sets (or with none, clears) the replacement of an original clip.
    void Set(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement);
    // By the original clip's name (the first of that name); false when no clip has the name.
    bool Set(const std::string& originalName, std::shared_ptr<AnimationClip> replacement);
    // (original, replacement or none) for every clip of the wrapped controller.
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> GetOverrides() const;
    void ApplyOverrides(const std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>& o);
    int overridesCount() const { return static_cast<int>(originalClips().size()); }

    std::vector<std::shared_ptr<AnimationClip>> animationClips() const override;
    const AnimatorController* graph() const override { return controller_ ? controller_->graph() : nullptr; }
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const override;

private:
    std::vector<std::shared_ptr<AnimationClip>> originalClips() const;
    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> overrides_;
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1.0f;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Behaviour {
public:
    std::shared_ptr<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
    // Sets the controller; parameters take their defaults and the default state starts.
    void set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c);
    float speed = 1.0f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    // Jumps to a state at a normalised time (0: its start, which fires events at 0).
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    const std::string& currentStateName() const { return state_; }

    // Tests transitions, advances the current clip by dt seconds and delivers its events.
    void Advance(float dt);

protected:
    void Update() override;

private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Param* FindParam(const std::string& name, AnimatorControllerParameterType type);
    const Param* FindParam(const std::string& name) const;
    bool ConditionsHold(const AnimatorStateTransition& t, std::vector<std::string>& triggers) const;
    void Enter(const std::string& state, float normalizedTime);
    std::shared_ptr<AnimationClip> CurrentClip() const;

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::map<std::string, Param> params_;
    std::string state_;
    float time_ = 0.0f;
    bool fresh_ = false;
    bool ended_ = false;
};

} // namespace engine
