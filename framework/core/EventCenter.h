#pragma once
#include "engine/core/GameObject.h"
#include "framework/core/EventID.h"
#include "framework/core/Interfaces.h"
#include "framework/core/Singleton.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// A global command: runs for its event id before every listener.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const std::any& data) = 0;
};

// The base of global commands; on its own it does nothing.
class SimpleCommand : public ICommand {
public:
    void Execute(const std::any& data) override { (void)data; }
};

class IEventDispatch {
public:
    virtual ~IEventDispatch() = default;
    virtual void Dispatch(EventID eventId, const std::any& data) = 0;
};

// One listener's record for one event id: whether it is enabled and which slot it holds.
class DispatchState {
public:
    explicit DispatchState(EventID eventId) : EventId(eventId) {}
    void Enable() { IsEnable = true; }
    void Disable() { IsEnable = false; }
    void BindSuccess(std::int32_t index) { OccupyIndex = index; }

    EventID EventId;
    std::int32_t OccupyIndex = -1;
    bool IsEnable = true;
};

class IEventListener : public IEventDispatch {
public:
    virtual std::uint32_t ListenerId() const = 0;
    virtual bool IsRegister() const = 0;
    virtual void SetIsRegister(bool value) = 0;
    virtual std::vector<DispatchState*> DispatchStateList() = 0;
    virtual void EnableEventHandle(EventID eventId) = 0;
    virtual void DisableEventHandle(EventID eventId) = 0;
    virtual void EnableAll() = 0;
    virtual void DisableAll() = 0;
    virtual void Dispose() = 0;
};

// A handler's registration with the bus. It unregisters itself when destroyed, so the bus never
// keeps a slot pointing at a listener that is gone.
class EventListener final : public IEventListener {
public:
    // One state per id of handler->EventList(), in that order. An id listed twice throws and
    // no listener is created.
    EventListener(IHandleEvent* handler, bool doRegister);
    ~EventListener() override;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    std::uint32_t ListenerId() const override { return listenerId_; }
    bool IsRegister() const override { return isRegister_; }
    void SetIsRegister(bool value) override { isRegister_ = value; }
    IHandleEvent* Handler() const { return handler_; }
    std::vector<DispatchState*> DispatchStateList() override;
    // The state of one id, or null when the listener does not have it.
    DispatchState* State(EventID eventId);

    void Register();
    void UnRegister();
    void EnableEventHandle(EventID eventId) override;
    void DisableEventHandle(EventID eventId) override;
    void EnableAll() override;
    void DisableAll() override;
    void Dispatch(EventID eventId, const std::any& data) override;
    void Dispose() override;

private:
    std::uint32_t listenerId_;
    bool isRegister_ = false;
    IHandleEvent* handler_;
    std::vector<std::unique_ptr<DispatchState>> states_; // in event-list order
};

// The synchronous event bus: Notice runs the id's global commands, then its listeners in slot
// order, on the caller's stack. Freed slots are reused most-recently-freed first.
class EventCenter : public Singleton<EventCenter> {
public:
    EventCenter();

    // Binds T (parameterless constructor) as the global command of eventId; the first binding
    // of an id wins and later ones are ignored.
    template <typename T>
    static void BindGlobalCommand(EventID eventId) {
        BindGlobalCommand(eventId, [] { return std::unique_ptr<ICommand>(new T()); });
    }
    static void BindGlobalCommand(EventID eventId, const std::function<std::unique_ptr<ICommand>()>& factory);
    static bool HasGlobalCommand(EventID eventId);

    void Notice(EventID eventId, const std::any& data = {});
    bool RegisterListener(IEventListener* listener);
    bool UnRegisterListener(IEventListener* listener);
    void AddDispatch(DispatchState& state, IEventDispatch* dispatch);
    void RemoveDispatch(DispatchState& state);

    // Read-only views for inspection and tests.
    const std::map<std::uint32_t, IEventListener*>& Listeners() const { return listeners_; }
    const std::vector<IEventDispatch*>* Slots(EventID eventId) const;

private:
    friend class Singleton<EventCenter>;
    friend class EventCenterMonitor;
    void Init() override {}
    static std::map<EventID, std::vector<std::unique_ptr<ICommand>>>& GlobalCommand();

    std::map<std::uint32_t, IEventListener*> listeners_;
    std::map<EventID, std::vector<std::int32_t>> indexPool_;
    std::map<EventID, std::vector<IEventDispatch*>> eventDispatches_;
};

// A debug component that exposes the bus's maps for inspection. Nothing in the game creates it;
// ComponentBuilder::BuildBind<EventCenterMonitor>(object, EventCenter::Instance()) attaches one.
class EventCenterMonitor : public engine::Behaviour, public IBuildBind<EventCenter*> {
public:
    void OnBuildBindSuccess(EventCenter* center) override {
        Listeners = &center->listeners_;
        Executors = &center->eventDispatches_;
        GlobalExecutors() = &EventCenter::GlobalCommand();
    }

    const std::map<std::uint32_t, IEventListener*>* Listeners = nullptr;
    const std::map<EventID, std::vector<IEventDispatch*>>* Executors = nullptr;
    static const std::map<EventID, std::vector<std::unique_ptr<ICommand>>>*& GlobalExecutors() {
        static const std::map<EventID, std::vector<std::unique_ptr<ICommand>>>* executors = nullptr;
        return executors;
    }
};

// The binding table of the game's global commands. SimpleCommand on SimpleCmd is always bound;
// higher layers add theirs at start-up with Register before the bus is created (the ride's
// level-entry commands on EntryTutorialLevel and EnterSplashRecommendLevel, in that order).
// BindGlobalCommand, run by the bus's constructor, binds the table in order.
class EventBinder {
public:
    template <typename T>
    static void Register(EventID eventId) {
        Register(eventId, [] { return std::unique_ptr<ICommand>(new T()); });
    }
    // A registration made after the bus exists is bound at once (the first binding of an id
    // still wins), so a late registration is never lost silently.
    static void Register(EventID eventId, std::function<std::unique_ptr<ICommand>()> factory);
    static void BindGlobalCommand();
};

} // namespace game
