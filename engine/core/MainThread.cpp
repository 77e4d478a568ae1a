/*
 * Passes closures from any thread to the main one through a mutex-guarded queue: Post appends, and
 * Drain takes the whole queue and runs it in posting order. The same state holds the main thread's
 * id, which the first Drain claims if MarkCurrent has not set it already.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {
namespace {
struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::thread::id main{};
    bool hasMain = false;
};
State& S() { static State s; return s; }
} // namespace

void MainThread::Post(std::function<void()> action) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(action));
}

std::size_t MainThread::Drain() {
    auto& s = S();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        if (!s.hasMain) { s.main = std::this_thread::get_id(); s.hasMain = true; }
        // Swapping under the lock and running outside it lets an action call Post without
        // deadlocking; what it posts waits for the next Drain.
        batch.swap(s.queue);
    }
    for (auto& a : batch) {
        try {
            if (a) a();
        } catch (const std::exception& e) {
            Log::Exception("main-thread action", e);
        } catch (...) {
            Log::Error("main-thread action: unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainThread::Pending() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThread::MarkCurrent() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.main = std::this_thread::get_id();
    s.hasMain = true;
}

bool MainThread::IsMainThread() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Until a main thread is known, any caller gets true.
    return !s.hasMain || s.main == std::this_thread::get_id();
}

} // namespace engine
