#pragma once
#include "engine/core/Event.h"
#include "framework/core/BaseAbility.h"

#include <any>
#include <memory>
#include <utility>

namespace game {

// A plain object with an event listener and optional per-frame and per-step ticks from the
// frame clock, which run UpdateInRunning / FixedUpdateInRunning while it is running. Construct
// with BaseBehaviour::New<T>(...), which runs the init step: listener, then the clock
// subscriptions. Dispose (or destruction) unsubscribes again.
class BaseBehaviour : public EventHandlerBase {
public:
    ~BaseBehaviour() override;

    virtual bool HasUpdate() const = 0;
    virtual bool HasFixedUpdate() const = 0;
    virtual void OnDispose() {}
    // OnBeforeEnable, set running, OnAfterEnable.
    virtual void Enable(const std::any& data);
    // Only if running: OnBeforeDisable, clear running, OnAfterDisable.
    virtual void Disable(const std::any& data);
    void Dispose() override;
    bool IsRunning() const { return _isRunning; }

    template <typename T, typename... Args>
    static std::unique_ptr<T> New(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<BaseBehaviour*>(behaviour.get())->InitBehaviour();
        return behaviour;
    }

protected:
    virtual void OnBeforeEnable(const std::any& data) { (void)data; }
    virtual void OnAfterEnable(const std::any& data) { (void)data; }
    virtual void OnBeforeDisable(const std::any& data) { (void)data; }
    virtual void OnAfterDisable(const std::any& data) { (void)data; }
    virtual void UpdateInRunning() {}
    virtual void FixedUpdateInRunning() {}

private:
    void InitBehaviour();
    void Unsubscribe();
    void Tick() {
        if (_isRunning) UpdateInRunning();
    }
    void FixedTick() {
        if (_isRunning) FixedUpdateInRunning();
    }

    bool _isRunning = false;
    engine::Event<>::Token _updateToken = 0;
    engine::Event<>::Token _fixedToken = 0;
};

} // namespace game
