/*
 * Plants "DoEvent" animation events in clips and runs the matching callback when one fires.
 * AddEvent stores the callback under a fresh id and writes that id into the clip's event; on
 * playback HandleAnimationEvent passes the id to DoEvent, which looks the callback up. A second
 * table lists the ids planted per clip, so that removing a clip's events also drops their
 * callbacks. Both loader components delegate to their own EventLoaderCore, so ids are unique only
 * within one loader.
 */
#include "framework/core/AnimationEventLoader.h"

#include "framework/core/StaticUtlis.h"

#include <algorithm>

namespace game {
namespace detail {

void EventLoaderCore::AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle) {
    if (!clip) return;
    const std::int32_t id = _eventId;
    // Counting up in unsigned arithmetic makes the step past the largest id wrap to the smallest,
    // where a signed overflow would be undefined behaviour.
    _eventId = static_cast<std::int32_t>(static_cast<std::uint32_t>(_eventId) + 1u);
    engine::AnimationEvent e;
    e.functionName = "DoEvent";
    e.intParameter = id;
    // Event times are in seconds from the clip's start: a 2-second clip with normalizedTime 0.25
    // gets its event at 0.5.
    e.time = clip->length * normalizedTime;
    clip->AddEvent(e);
    _dicEventHandles[id] = [handle = std::move(handle)]() {
        if (handle) handle();
    };
    // Clips are held weakly, so this table does not keep them alive. An expired entry locks to
    // null and cannot match the non-null clip.
    for (auto& [c, ids] : _dicClipEventIds)
        if (c.lock() == clip) {
            ids.push_back(id);
            return;
        }
    _dicClipEventIds.emplace_back(clip, std::vector<std::int32_t>{id});
}

void EventLoaderCore::RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (!clip) return;
    for (auto it = _dicClipEventIds.begin(); it != _dicClipEventIds.end(); ++it)
        if (it->first.lock() == clip) {
            for (auto id : it->second) _dicEventHandles.erase(id);
            _dicClipEventIds.erase(it);
            break;
        }
    // Empties the clip's whole event list, including events that this loader did not plant, and
    // does so even when the clip has no entry in the table.
    clip->set_events({});
}

void EventLoaderCore::RemoveAllEvent() {
    for (auto& [c, ids] : _dicClipEventIds)
        if (auto clip = c.lock()) clip->set_events({});
    _dicClipEventIds.clear();
    _dicEventHandles.clear();
    // Ids can restart because no callback is left under an old one.
    Reset();
}

void EventLoaderCore::DoEvent(std::int32_t id) {
    auto it = _dicEventHandles.find(id);
    // An unknown id is ignored. This is the normal case after RemoveEventForEventId, which drops
    // the callback but leaves the event in the clip.
    if (it == _dicEventHandles.end()) return;
    auto handle = it->second; // the callback may remove itself
    handle();
}

} // namespace detail

engine::Ref<AnimatorEventLoader> AnimatorEventLoader::BuildBind(const engine::Ref<engine::Animator>& animator, bool rebuildAnimClip) {
    if (!animator) return {};
    // An existing loader keeps its events and ids, and rebuildAnimClip has no effect then.
    if (auto existing = animator->gameObject()->GetComponent<AnimatorEventLoader>()) return existing;
    if (rebuildAnimClip) StaticUtlis::RebuildInstantiateAnimatorClips(animator, true, "");
    auto loader = animator->gameObject()->AddComponent<AnimatorEventLoader>();
    loader->_animator = animator;
    loader->_core.Reset();
    return loader;
}

bool AnimatorEventLoader::HandleAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != "DoEvent") return false;
    DoEvent(e.intParameter);
    return true;
}

engine::Ref<AnimationEventLoader> AnimationEventLoader::BuildBind(const engine::Ref<engine::Animation>& animation, bool rebuildAnimClip) {
    if (!animation) return {};
    if (auto existing = animation->gameObject()->GetComponent<AnimationEventLoader>()) return existing;
    if (rebuildAnimClip) StaticUtlis::RebuildInstantiateAnimationClips(animation, true, "");
    auto loader = animation->gameObject()->AddComponent<AnimationEventLoader>();
    loader->_animation = animation;
    loader->_core.Reset();
    return loader;
}

bool AnimationEventLoader::HandleAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName != "DoEvent") return false;
    DoEvent(e.intParameter);
    return true;
}

} // namespace game
