/*
 * Runs a state machine over clips: the controller holds the graph of states, transitions and
 * parameter defaults, while each Animator keeps its own parameter values, current state and time.
 * Setting a controller copies the defaults and enters the starting state. Advance then takes at
 * most one transition, moves the clip of the resulting state through AdvanceClip and delivers the
 * events passed. The graph names original clips, and Resolve swaps in replacements at each lookup,
 * so an override set during play counts from the next lookup.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
void AddUnique(std::vector<std::shared_ptr<AnimationClip>>& out, const std::shared_ptr<AnimationClip>& c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}
} // namespace

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& s : states) AddUnique(out, s.clip);
    return out;
}

const AnimatorControllerState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---- override controller ----

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller) {
    set_runtimeAnimatorController(std::move(controller));
}

void AnimatorOverrideController::set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) {
    controller_ = std::move(c);
    // The overrides are keyed by the old controller's clips, so they go with it.
    overrides_.clear();
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorOverrideController::originalClips() const {
    return controller_ ? controller_->animationClips() : std::vector<std::shared_ptr<AnimationClip>>{};
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(const std::shared_ptr<AnimationClip>& original) const {
    // Looks in this controller's own list alone; an override made by a wrapped controller does not
    // show here.
    for (auto& [o, r] : overrides_)
        if (o == original) return r;
    return nullptr;
}

// A null replacement takes the override away, or does nothing if there is none. The loop returns
// right after a change, as erase makes its iterator invalid.
void AnimatorOverrideController::Set(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement) {
    if (!original) return;
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it)
        if (it->first == original) {
            if (replacement) it->second = std::move(replacement);
            else overrides_.erase(it);
            return;
        }
    if (replacement) overrides_.emplace_back(original, std::move(replacement));
}

bool AnimatorOverrideController::Set(const std::string& originalName, std::shared_ptr<AnimationClip> replacement) {
    for (auto& c : originalClips())
        if (c->name() == originalName) {
            // Only the first clip of that name is replaced; the answer is true for a removal too.
            Set(c, std::move(replacement));
            return true;
        }
    return false;
}

std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> AnimatorOverrideController::GetOverrides() const {
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> out;
    for (auto& c : originalClips()) out.emplace_back(c, Get(c));
    return out;
}

void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>& o) {
    // Merges into the present overrides: a null second removes that one, and originals not listed
    // keep theirs.
    for (auto& [orig, rep] : o) Set(orig, rep);
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorOverrideController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& c : originalClips()) AddUnique(out, Resolve(c));
    return out;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& clip) const {
    // The wrapped controller may itself be an override.
    auto inner = controller_ ? controller_->Resolve(clip) : clip;
    // If the wrapped controller replaces walk with run, an override here keyed by run or by walk
    // takes effect, since inner is run and clip is walk. The first match in the list wins.
    for (auto& [o, r] : overrides_)
        if (o == inner || o == clip) return r;
    return inner;
}

// ---- animator ----

void Animator::set_runtimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) {
    // Stored before the rest because Enter below reaches the clip through controller_. Parameter
    // values set under the old controller are lost, and without a graph the animator stays idle.
    controller_ = std::move(c);
    params_.clear();
    state_.clear();
    time_ = 0;
    fresh_ = false;
    ended_ = false;
    const AnimatorController* g = controller_ ? controller_->graph() : nullptr;
    if (!g) return;
    for (auto& p : g->parameters) {
        Param q{p.type};
        q.f = p.defaultFloat;
        q.i = p.defaultInt;
        q.b = p.defaultBool;
        params_.emplace(p.name, q);
    }
    // Without a named default the first listed state is entered; with no states state_ stays empty
    // and Advance does nothing.
    std::string first = !g->defaultState.empty() ? g->defaultState : (g->states.empty() ? "" : g->states.front().name);
    if (!first.empty()) Enter(first, 0);
}

Animator::Param* Animator::FindParam(const std::string& name, AnimatorControllerParameterType type) {
    auto it = params_.find(name);
    // The type has to match as well, so SetBool on a Trigger parameter logs and changes nothing,
    // though both use b.
    if (it == params_.end() || it->second.type != type) {
        Log::Warning("Parameter '" + name + "' does not exist.");
        return nullptr;
    }
    return &it->second;
}

// The reading side neither checks the type nor logs; a missing name reads as false or 0.
const Animator::Param* Animator::FindParam(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& n) { if (auto p = FindParam(n, AnimatorControllerParameterType::Trigger)) p->b = true; }
void Animator::ResetTrigger(const std::string& n) { if (auto p = FindParam(n, AnimatorControllerParameterType::Trigger)) p->b = false; }
void Animator::SetBool(const std::string& n, bool v) { if (auto p = FindParam(n, AnimatorControllerParameterType::Bool)) p->b = v; }
bool Animator::GetBool(const std::string& n) const { auto p = FindParam(n); return p && p->b; }
void Animator::SetInteger(const std::string& n, int v) { if (auto p = FindParam(n, AnimatorControllerParameterType::Int)) p->i = v; }
int Animator::GetInteger(const std::string& n) const { auto p = FindParam(n); return p ? p->i : 0; }
void Animator::SetFloat(const std::string& n, float v) { if (auto p = FindParam(n, AnimatorControllerParameterType::Float)) p->f = v; }
float Animator::GetFloat(const std::string& n) const { auto p = FindParam(n); return p ? p->f : 0.0f; }

void Animator::Play(const std::string& stateName, int /*layer*/, float normalizedTime) {
    const AnimatorController* g = controller_ ? controller_->graph() : nullptr;
    if (!g || !g->FindState(stateName)) {
        Log::Warning("Animator.Play: state '" + stateName + "' could not be found.");
        return;
    }
    // Restarts the state even if it is the current one, unlike Animation::Play.
    Enter(stateName, normalizedTime);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    // Set before CurrentClip, which looks the clip up by state_. For a clip of length 2,
    // normalizedTime 0.5 gives time 1, and fresh_ lets an event at exactly 1 fire on the next
    // Advance.
    state_ = state;
    auto clip = CurrentClip();
    time_ = clip ? clip->length * normalizedTime : 0.0f;
    fresh_ = true;
    ended_ = false;
}

std::shared_ptr<AnimationClip> Animator::CurrentClip() const {
    const AnimatorController* g = controller_ ? controller_->graph() : nullptr;
    if (!g) return nullptr;
    const AnimatorControllerState* s = g->FindState(state_);
    return s ? controller_->Resolve(s->clip) : nullptr;
}

// Every condition must hold, and an empty list passes. Triggers met on the way are listed even if
// a later condition fails; the caller then drops the list, so a trigger is used up only by a
// transition taken.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, std::vector<std::string>& triggers) const {
    for (auto& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = p->b; break;
        case AnimatorConditionMode::IfNot: ok = !p->b; break;
        case AnimatorConditionMode::Greater:
            ok = p->type == AnimatorControllerParameterType::Int ? p->i > c.threshold : p->f > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = p->type == AnimatorControllerParameterType::Int ? p->i < c.threshold : p->f < c.threshold;
            break;
        case AnimatorConditionMode::Equals: ok = static_cast<float>(p->i) == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = static_cast<float>(p->i) != c.threshold; break;
        }
        if (!ok) return false;
        if (p->type == AnimatorControllerParameterType::Trigger) triggers.push_back(c.parameter);
    }
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    info.name = state_;
    auto clip = CurrentClip();
    info.length = clip ? clip->length : 0.0f;
    info.normalizedTime = info.length > 0 ? time_ / info.length : 0.0f;
    info.speed = speed;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int) const {
    auto clip = CurrentClip();
    if (!clip) return {};
    return {AnimatorClipInfo{clip, 1.0f}};
}

void Animator::Advance(float dt) {
    const AnimatorController* g = controller_ ? controller_->graph() : nullptr;
    if (!g || state_.empty()) return;
    // Uses the time the previous Advance left: with length 2 and exitTime 0.75, a step that
    // reaches 1.5 opens the transition for the next call.
    const float normalized = GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Pass 0 tries transitions from any state, pass 1 those of the current state; the first that
    // fits wins, so list order is priority.
    for (int pass = 0; pass < 2; ++pass) {
        bool switched = false;
        for (auto& t : g->transitions) {
            bool fromHere = pass == 0 ? t.from.empty() : t.from == state_;
            // An any-state transition without conditions is passed over when it leads to the
            // current state, or it would restart that state again and again.
            if (!fromHere || (pass == 0 && t.to == state_ && t.conditions.empty())) continue;
            if (t.hasExitTime && normalized < t.exitTime) continue;
            std::vector<std::string> triggers;
            if (!ConditionsHold(t, triggers)) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue; // never taken
            for (auto& n : triggers) params_[n].b = false;
            Enter(t.to, 0);
            switched = true;
            break;
        }
        if (switched) break;
    }
    // Looked up after the transitions, since state_ may have changed; a state just entered moves
    // by the whole step in the same call.
    const AnimatorControllerState* s = g->FindState(state_);
    auto clip = CurrentClip();
    // A clip that has ended stops here, yet its transitions were still tried above with the time
    // at its length.
    if (!clip || ended_) return;
    std::vector<AnimationEvent> fired;
    if (!AdvanceClip(*clip, time_, dt * speed * (s ? s->speed : 1.0f), fresh_, fired)) ended_ = true;
    // Has to come last: a handler may call Play or swap the controller, and nothing here reads the
    // graph afterwards.
    if (!fired.empty()) DeliverAnimationEvents(owner(), fired);
}

void Animator::Update() { Advance(Time::deltaTime()); }

} // namespace engine
