#pragma once
// Components that plant animation events into clips at run time and route them to callbacks.
// A planted event calls "DoEvent" with a numeric id; the loader runs the callback of that id.
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game {

namespace detail {
// The id counter and maps both loaders share.
class EventLoaderCore {
public:
    using EventHandle = std::function<void()>;
    static constexpr std::int32_t kFirstId = std::numeric_limits<std::int32_t>::min();

    void Reset() { _eventId = kFirstId; }
    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle);
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip);
    void RemoveAllEvent();
    void RemoveEventForEventId(std::int32_t id) { _dicEventHandles.erase(id); }
    void DoEvent(std::int32_t id);
    std::int32_t NextId() const { return _eventId; }

private:
    std::map<std::int32_t, EventHandle> _dicEventHandles;
    std::vector<std::pair<std::weak_ptr<engine::AnimationClip>, std::vector<std::int32_t>>> _dicClipEventIds;
    std::int32_t _eventId = kFirstId;
};
} // namespace detail

class AnimatorEventLoader : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    using EventHandle = detail::EventLoaderCore::EventHandle;
    // The object's loader; when there is none, gives the animator its own clip copies first
    // (rebuildAnimClip) and adds one with the id counter reset.
    static engine::Ref<AnimatorEventLoader> BuildBind(const engine::Ref<engine::Animator>& animator, bool rebuildAnimClip);

    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle) {
        _core.AddEvent(clip, normalizedTime, std::move(handle));
    }
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip) { _core.RemoveClipEvent(clip); }
    void RemoveAllEvent() { _core.RemoveAllEvent(); }
    void RemoveEventForEventId(std::int32_t id) { _core.RemoveEventForEventId(id); }
    void DoEvent(std::int32_t id) { _core.DoEvent(id); }
    bool HandleAnimationEvent(const engine::AnimationEvent& e) override;
    engine::Ref<engine::Animator> animator() const { return _animator; }

private:
    engine::Ref<engine::Animator> _animator;
    detail::EventLoaderCore _core;
};

class AnimationEventLoader : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    using EventHandle = detail::EventLoaderCore::EventHandle;
    static engine::Ref<AnimationEventLoader> BuildBind(const engine::Ref<engine::Animation>& animation, bool rebuildAnimClip);

    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle) {
        _core.AddEvent(clip, normalizedTime, std::move(handle));
    }
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip) { _core.RemoveClipEvent(clip); }
    void RemoveAllEvent() { _core.RemoveAllEvent(); }
    void DoEvent(std::int32_t id) { _core.DoEvent(id); }
    bool HandleAnimationEvent(const engine::AnimationEvent& e) override;
    engine::Ref<engine::Animation> animation() const { return _animation; }

private:
    engine::Ref<engine::Animation> _animation;
    detail::EventLoaderCore _core;
};

} // namespace game
