#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The queue through which work done off the main thread (HTTP transfers, file writes, audio
// decoding) hands its results back. The player loop drains it once per frame.
class MainThread {
public:
    // Thread-safe: queues an action to run on the main thread at the next drain.
    static void Post(std::function<void()> action);
    // Runs every queued action (and any queued while draining, up to the ones present at start).
    // Returns how many ran. An action that throws is logged; the rest still run.
    static std::size_t Drain();
    static std::size_t Pending();
    // The main thread is the one that first called Drain or MarkCurrent.
    static void MarkCurrent();
    static bool IsMainThread();
};

} // namespace engine
