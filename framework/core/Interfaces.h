#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

// Small interfaces of one or a few operations that components across the game implement.

// Called by ComponentBuilder::BuildBind on a component it has just added (zero to three parameters).
template <typename... Args>
class IBuildBind {
public:
    virtual ~IBuildBind() = default;
    virtual void OnBuildBindSuccess(Args... args) = 0;
};

// A separate set-up step with the class's own parameters (zero to three).
template <typename... Args>
class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize(Args... args) = 0;
};

// Set-up that authoring tools run outside play.
class IInitInEditor {
public:
    virtual ~IInitInEditor() = default;
    virtual void InitInEditor() = 0;
};

class IDispose {
public:
    virtual ~IDispose() = default;
    virtual void Dispose() = 0;
};

class ISwitch {
public:
    virtual ~ISwitch() = default;
    virtual void SwitchOn() = 0;
    virtual void SwitchOff() = 0;
};

enum class EventID : std::int32_t;

// An event handler: the ids it wants, in order, and the handler taking id and payload.
class IHandleEvent {
public:
    virtual ~IHandleEvent() = default;
    virtual std::vector<EventID> EventList() = 0;
    virtual void HandleEvent(EventID eventId, const std::any& data) = 0;
};

// A pooled object as a pool sees it.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual std::uint32_t InstanceId() const = 0;
    virtual const std::function<void()>& RecycleFunction() const = 0;
    virtual void SetRecycleFunction(std::function<void()> recycle) = 0;
    virtual bool IsUsing() const = 0;
    virtual void SetIsUsing(bool using_) = 0;
    virtual void OnCreate(std::uint32_t instanceId) = 0;
    virtual void OnPoolObjectInit() = 0;
    virtual void OnPoolObjectReset() = 0;
    virtual void OnBeforeRecycle() = 0;
    virtual void OnAfterRecycle() = 0;
    virtual void OnDispose() = 0;
    virtual void RecycleToPool() = 0;
};

} // namespace game
