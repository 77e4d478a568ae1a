/*
 * Connects a behaviour to the frame clock and runs its enable and disable hooks. InitBehaviour
 * subscribes once after construction, and the ticks then stay subscribed while disabled, with
 * _isRunning deciding whether they do anything. Dispose and the destructor both end in
 * Unsubscribe.
 */
#include "framework/core/BaseBehaviour.h"

#include "framework/core/TimerManager.h"

namespace game {

void BaseBehaviour::InitBehaviour() {
    CreateListener();
    // The closures hold a raw this, so they must be removed before the object dies.
    if (HasUpdate()) _updateToken = TimerManager::Instance()->UpdateEvent.Add([this] { Tick(); });
    if (HasFixedUpdate()) _fixedToken = TimerManager::Instance()->FixedUpdateEvent.Add([this] { FixedTick(); });
}

void BaseBehaviour::Unsubscribe() {
    // Token 0 means not subscribed, which makes a repeated call harmless, as when destruction
    // follows Dispose.
    if (_updateToken == 0 && _fixedToken == 0) return;
    if (TimerManager::HasInstance()) {
        auto timers = TimerManager::Instance();
        if (_updateToken != 0) timers->UpdateEvent.Remove(_updateToken);
        if (_fixedToken != 0) timers->FixedUpdateEvent.Remove(_fixedToken);
    }
    _updateToken = 0;
    _fixedToken = 0;
}

// Does not call OnDispose; the derived part is already destroyed at this point.
BaseBehaviour::~BaseBehaviour() { Unsubscribe(); }

// Has no running check, unlike Disable, so enabling twice runs both hooks twice.
void BaseBehaviour::Enable(const std::any& data) {
    OnBeforeEnable(data);
    _isRunning = true;
    OnAfterEnable(data);
}

void BaseBehaviour::Disable(const std::any& data) {
    if (!_isRunning) return;
    OnBeforeDisable(data);
    _isRunning = false;
    OnAfterDisable(data);
}

void BaseBehaviour::Dispose() {
    DisposeListener();
    Unsubscribe();
    OnDispose();
}

} // namespace game
