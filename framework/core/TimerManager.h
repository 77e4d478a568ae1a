#pragma once
#include "engine/core/Event.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/WaitTimeActionInstance.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

using WaitHandle = std::shared_ptr<WaitTimeActionInstance>;

// Delayed actions after scaled or unscaled seconds (counted per frame or per fixed step) or after
// frames, and three relayed periodic events. TimerManager drives it from the player loop; tests
// may drive one directly.
//
// An action that throws is logged; its instance counts as fired and the rest of the tick runs,
// so one failing action never re-runs every frame nor stops later timers or UpdateEvent.
class TimerClock {
public:
    // A wait of 0 or less runs the action inside the call and returns a completed handle that
    // is put in no list.
    WaitHandle WaitUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitFrameToDo(std::int32_t frame, std::function<void()> action);
    WaitHandle WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action);
    WaitHandle WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action);

    // One frame: scaled list, unscaled list, frame list, removal of the fired, then UpdateEvent.
    void TickFrame(float deltaTime, float unscaledDeltaTime);
    // One fixed step: scaled and unscaled fixed lists, removal, then FixedUpdateEvent.
    void TickFixed(float fixedDeltaTime, float fixedUnscaledDeltaTime);
    // After all updates of the frame: LateUpdateEvent only.
    void TickLate();

    // Instances still held, per kind (pending, or fired and not yet removed).
    std::size_t PendingCount(WaitType type) const;

    engine::Event<> UpdateEvent;
    engine::Event<> FixedUpdateEvent;
    engine::Event<> LateUpdateEvent;

private:
    using List = std::vector<WaitHandle>;
    WaitHandle Schedule(List& list, WaitHandle instance, bool runNow);
    static void Pass(List& list, float delta);
    static void PassFrames(List& list);
    static void RemoveCompleted(List& list);
    static void Fire(WaitTimeActionInstance& instance);
    const List& ListOf(WaitType type) const;

    List _updateActionInstances;
    List _unScaleUpdateActionInstances;
    List _frameActionInstance;
    List _fixedActionInstances;
    List _unScaleFixedActionInstances;
};

// The framework's frame clock: a singleton component kept across scene loads that ticks its
// delayed actions from the engine's frame, fixed-step and late-update calls.
class TimerManager : public MonoSingleton<TimerManager>, public TimerClock {
public:
    static constexpr const char* ClassName = "TimerManager";

protected:
    void Init() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

} // namespace game
