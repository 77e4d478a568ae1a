/*
 * Reads clip names and lengths from the engine's two animation components and swaps their clips
 * for clones. The lookups report a missing component, controller or clip with a zero length or an
 * empty result instead of an error. GetAnimatorClipsToDic builds on GetAnimatorClips and adds the
 * demand that clip names are unique. The two rebuild methods change the component they are given:
 * one edits its states in place, the other puts an override controller on top of the current one.
 */
#include "framework/core/StaticUtlis.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace game {

float StaticUtlis::GetClipLength(const engine::Ref<engine::Animator>& animator, const std::string& clipName) {
    if (!animator || clipName.empty() || !animator->runtimeAnimatorController()) return 0.0f;
    // The first clip with the name wins. A result of 0 can mean either no match or a clip of zero
    // length.
    for (auto& c : animator->runtimeAnimatorController()->animationClips())
        if (c->name() == clipName) return c->length;
    return 0.0f;
}

float StaticUtlis::GetClipLength(const engine::Ref<engine::Animation>& animation, const std::string& clipName) {
    if (!animation) return 0.0f;
    auto c = animation->GetClip(clipName);
    return c ? c->length : 0.0f;
}

std::vector<std::shared_ptr<engine::AnimationClip>> StaticUtlis::GetAnimatorClips(const engine::Ref<engine::Animator>& animator,
                                                                                  int /*layerIndex*/) {
    if (!animator || !animator->runtimeAnimatorController()) return {};
    return animator->runtimeAnimatorController()->animationClips();
}

std::map<std::string, std::shared_ptr<engine::AnimationClip>> StaticUtlis::GetAnimatorClipsToDic(
    const engine::Ref<engine::Animator>& animator) {
    // Keyed and therefore sorted by clip name. Clips named Run, Idle, Run throw at the third, and
    // the caller gets no partial map.
    std::map<std::string, std::shared_ptr<engine::AnimationClip>> out;
    for (auto& c : GetAnimatorClips(animator, 0))
        if (!out.emplace(c->name(), c).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + c->name());
    return out;
}

void StaticUtlis::RebuildInstantiateAnimationClips(const engine::Ref<engine::Animation>& animation, bool allClips,
                                                   const std::string& clipName) {
    if (!animation) return;
    for (auto& state : animation->states()) {
        if (!state.clip || (!allClips && state.name != clipName)) continue;
        auto copy = state.clip->Clone();
        // Must come before the state gets its copy: the default clip is recognised by still being
        // the same object as the state's old clip.
        if (animation->clip == state.clip) animation->clip = copy;
        state.clip = copy;
    }
}

void StaticUtlis::RebuildInstantiateAnimatorClips(const engine::Ref<engine::Animator>& animator, bool allClips,
                                                  const std::string& clipName) {
    if (!animator) return;
    auto controller = animator->runtimeAnimatorController();
    if (!controller) return;
    auto over = std::make_shared<engine::AnimatorOverrideController>(controller);
    // One clone per clip name. Two slots whose clips share a name both get the clone of the first,
    // and the second is logged.
    std::map<std::string, std::shared_ptr<engine::AnimationClip>> copies;
    for (auto& [original, current] : over->GetOverrides()) {
        // The name filter and the clone use the clip the controller resolves this slot to, while
        // the override stays keyed by the original.
        auto source = controller->Resolve(original);
        if (!allClips && source->name() != clipName) continue;
        auto it = copies.find(source->name());
        if (it == copies.end()) {
            it = copies.emplace(source->name(), source->Clone()).first;
        } else {
            engine::Log::Error("存在同名的动画片段：" + source->name());
        }
        over->Set(original, it->second);
    }
    // Reached even when no clip name matched, so the animator's controller is replaced then too.
    animator->set_runtimeAnimatorController(nullptr);
    animator->set_runtimeAnimatorController(over);
}

bool StaticUtlis::IsPlayingAnimClip(const engine::Ref<engine::Animator>& animator, const std::string& clipName, int layer) {
    if (!animator) return false;
    auto info = animator->GetCurrentAnimatorClipInfo(layer);
    // Looks at the first clip of the layer only; further entries in the list are not compared.
    return !info.empty() && info.front().clip && info.front().clip->name() == clipName;
}

} // namespace game
