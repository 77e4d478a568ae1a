/*
 * Measures the cost of sending one event to 100 listeners and of one timer pass over 10,000 waits.
 * Everything is registered before the loops, so only Notice and TickFrame are timed.
 */
#include "framework/core/EventCenter.h"
#include "framework/core/TimerManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct CountingHandler : game::IHandleEvent {
    std::vector<game::EventID> EventList() override { return {game::EventID::OnFollowTimeChanged}; }
    // Adds one for each event that carries a value; the benchmark's payload does, so the sum grows
    // by one per Notice.
    void HandleEvent(game::EventID, const std::any& data) override { sum += data.has_value() ? 1 : 0; }
    long sum = 0;
};

// One Notice reaching 100 listeners.
void BM_EventCenterNotice100Listeners(benchmark::State& state) {
    // The listeners are given plain pointers to the handlers. Declaring the handlers first means
    // they are destroyed last, after the listeners.
    std::vector<std::unique_ptr<CountingHandler>> handlers;
    std::vector<std::unique_ptr<game::EventListener>> listeners;
    for (int i = 0; i < 100; ++i) {
        handlers.push_back(std::make_unique<CountingHandler>());
        listeners.push_back(std::make_unique<game::EventListener>(handlers.back().get(), true));
    }
    const std::any payload = 0.5f;
    for (auto _ : state) game::EventCenter::Instance()->Notice(game::EventID::OnFollowTimeChanged, payload);
    benchmark::DoNotOptimize(handlers.front()->sum);
}
BENCHMARK(BM_EventCenterNotice100Listeners);

// One frame pass over 10,000 pending scaled waits (none due).
void BM_TimerPass10000Waits(benchmark::State& state) {
    game::TimerClock timers;
    int fired = 0;
    // At 0.016 a tick, a wait of 1e9 would take over 60 billion ticks to end.
    for (int i = 0; i < 10000; ++i) timers.WaitUpdateTimeToDo(1e9f, [&fired] { ++fired; });
    for (auto _ : state) timers.TickFrame(0.016f, 0.016f);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TimerPass10000Waits);

} // namespace
