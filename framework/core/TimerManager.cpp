/*
 * Holds delayed actions in five lists, one per kind of wait, and advances them when a tick method
 * is called. Each wait method wraps its action in an instance and hands it to Schedule, which runs
 * it at once or stores it. A tick first passes time or frames to its lists, firing what is due,
 * then removes completed instances and lastly raises its event. TimerManager adds no timing of its
 * own: it feeds the engine's callbacks and time values into these ticks.
 */
#include "framework/core/TimerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace game {

// The returned handle and the list share one instance, so the caller sees the same state that the
// ticks change.
WaitHandle TimerClock::Schedule(List& list, WaitHandle instance, bool runNow) {
    if (runNow) {
        instance->Invoke(); // inside the call; a throw reaches the caller
        return instance;
    }
    list.push_back(instance);
    return instance;
}

WaitHandle TimerClock::WaitUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_updateActionInstances,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::Update), waitTime <= 0);
}

WaitHandle TimerClock::WaitUnScaleUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_unScaleUpdateActionInstances,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleUpdate),
                    waitTime <= 0);
}

// Counts calls of TickFrame, whatever time each frame took.
WaitHandle TimerClock::WaitFrameToDo(std::int32_t frame, std::function<void()> action) {
    return Schedule(_frameActionInstance,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), frame, WaitType::Frame), frame <= 0);
}

WaitHandle TimerClock::WaitFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_fixedActionInstances,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::FixedUpdate),
                    waitTime <= 0);
}

WaitHandle TimerClock::WaitUnScaleFixedUpdateTimeToDo(float waitTime, std::function<void()> action) {
    return Schedule(_unScaleFixedActionInstances,
                    std::make_shared<WaitTimeActionInstance>(std::move(action), waitTime, WaitType::UnScaleFixedUpdate),
                    waitTime <= 0);
}

void TimerClock::Fire(WaitTimeActionInstance& instance) {
    // Neither handler rethrows, so the loop that called this goes on to the next instance and the
    // tick still reaches its removal step.
    try {
        instance.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Exception("TimerManager", e);
    } catch (...) {
        engine::Log::Error("TimerManager: a delayed action threw an unknown exception");
    }
}

// Walks by index and reads the length again before every step: an instance scheduled into this
// list while it is being passed gets the current delta at once. Nothing is removed here.
void TimerClock::Pass(List& list, float delta) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy rather than a reference into the list: the action may schedule into this same
        // list, and push_back can move the vector's storage.
        WaitHandle instance = list[i]; // keeps it alive while its action runs
        instance->AddWaitTime(delta);
        if (instance->CanInvoke()) Fire(*instance);
    }
}

void TimerClock::PassFrames(List& list) {
    // The length is read again at each step here too, so an instance that an action adds to this
    // list during the pass has its first frame counted at once.
    for (std::size_t i = 0; i < list.size(); ++i) {
        WaitHandle instance = list[i];
        instance->AddFrame(1);
        if (instance->CanInvoke()) Fire(*instance);
    }
}

void TimerClock::RemoveCompleted(List& list) {
    // Kept apart from the passes because erasing there would shift the indices they walk by. It
    // tests only the flag, so an instance marked complete elsewhere is dropped as well.
    std::erase_if(list, [](const WaitHandle& h) { return h->IsComplete; });
}

// The order of the lists decides when a nested wait starts. A frame wait scheduled by a scaled
// timer is counted in this same tick, as its list is passed later; a scaled wait scheduled by a
// frame action gets its first delta in the next tick.
void TimerClock::TickFrame(float deltaTime, float unscaledDeltaTime) {
    Pass(_updateActionInstances, deltaTime);
    Pass(_unScaleUpdateActionInstances, unscaledDeltaTime);
    PassFrames(_frameActionInstance);
    RemoveCompleted(_updateActionInstances);
    RemoveCompleted(_unScaleUpdateActionInstances);
    RemoveCompleted(_frameActionInstance);
    // Raised after all passes, so a wait that a handler schedules first advances in the next tick.
    // Handlers are not run through Fire.
    if (!UpdateEvent.Empty()) UpdateEvent.Invoke();
}

void TimerClock::TickFixed(float fixedDeltaTime, float fixedUnscaledDeltaTime) {
    Pass(_fixedActionInstances, fixedDeltaTime);
    Pass(_unScaleFixedActionInstances, fixedUnscaledDeltaTime);
    RemoveCompleted(_fixedActionInstances);
    RemoveCompleted(_unScaleFixedActionInstances);
    if (!FixedUpdateEvent.Empty()) FixedUpdateEvent.Invoke();
}

void TimerClock::TickLate() {
    if (!LateUpdateEvent.Empty()) LateUpdateEvent.Invoke();
}

const TimerClock::List& TimerClock::ListOf(WaitType type) const {
    switch (type) {
    case WaitType::Update: return _updateActionInstances;
    case WaitType::UnScaleUpdate: return _unScaleUpdateActionInstances;
    case WaitType::FixedUpdate: return _fixedActionInstances;
    case WaitType::UnScaleFixedUpdate: return _unScaleFixedActionInstances;
    // Leaves the switch for the return below, which also gives any value outside the enum a valid
    // list.
    case WaitType::Frame: break;
    }
    return _frameActionInstance;
}

std::size_t TimerClock::PendingCount(WaitType type) const { return ListOf(type).size(); }

// The lists live in this component, so pending actions survive a scene load. What they capture
// must stay usable for that long.
void TimerManager::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

void TimerManager::Update() { TickFrame(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

void TimerManager::FixedUpdate() { TickFixed(engine::Time::fixedDeltaTime(), engine::Time::fixedUnscaledDeltaTime()); }

void TimerManager::LateUpdate() { TickLate(); }

} // namespace game
