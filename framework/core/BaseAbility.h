#pragma once
#include "framework/core/EventCenter.h"
#include "framework/core/Interfaces.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

// Shared by systems, abilities and behaviours: a listener for the ids of EventList, created
// only when the list is not empty. The creator calls the init step right after construction
// (a C++ constructor cannot reach the derived class's overrides).
class EventHandlerBase : public IHandleEvent, public IDispose {
public:
    std::vector<EventID> EventList() override { return {}; }
    void HandleEvent(EventID eventId, const std::any& data) override {
        (void)eventId;
        (void)data;
    }
    EventListener* Listener() const { return _eventListener.get(); }

protected:
    void CreateListener() {
        if (!EventList().empty()) _eventListener = std::make_unique<EventListener>(this, true);
    }
    void DisposeListener() {
        if (_eventListener) {
            _eventListener->Dispose();
            _eventListener.reset();
        }
    }
    std::unique_ptr<EventListener> _eventListener;
};

} // namespace game

namespace game {

// A switchable ability of the bike or the rider. Construct with BaseAbility::New<T>(...), which
// creates the listener right after construction.
class BaseAbility : public EventHandlerBase {
public:
    virtual ~BaseAbility() = default;
    virtual void OnDispose() {}
    virtual void Enable(const std::any& data) { (void)data; }
    virtual void Disable(const std::any& data) { (void)data; }
    void Dispose() override {
        DisposeListener();
        OnDispose();
    }

    template <typename T, typename... Args>
    static std::unique_ptr<T> New(Args&&... args) {
        auto ability = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<BaseAbility*>(ability.get())->CreateListener();
        return ability;
    }
};

} // namespace game
