/*
 * Keeps suspended coroutines as wait nodes and resumes them from the player loop. The awaiters in
 * Task.h put a node into one of three queues: ready, next frame or timed. RunFramePhase goes
 * through them in that order and empties the ready queue after each resumption, so awaiters of a
 * task that has just finished continue in the same phase. The shared state has no lock, so the
 * queues belong to the main thread.
 */
#include "engine/core/Task.h"

#include "engine/core/Log.h"
#include "engine/core/detail/Runtime.h"

#include <deque>

namespace engine::detail {
namespace {
struct Timed {
    WaitNodePtr node;
    double due;
    bool unscaled;
    std::int32_t frame; // registered in this frame; resumes in a later one
};
struct SchedulerState {
    std::deque<WaitNodePtr> ready;
    std::vector<std::pair<WaitNodePtr, std::int32_t>> nextFrame;
    std::vector<Timed> timed;
    std::list<std::shared_ptr<TaskStateBase>> detached;
    std::vector<std::shared_ptr<TaskStateBase>> released;
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}
void Resume(const WaitNodePtr& n) {
    if (n->cancelled || n->done) return;
    // Set before resuming: the awaiter's destructor runs inside resume() and would otherwise mark
    // the node cancelled.
    n->done = true;
    n->handle.resume();
}
} // namespace

void Scheduler::Ready(WaitNodePtr n) { S().ready.push_back(std::move(n)); }

void Scheduler::AtNextFrame(WaitNodePtr n) { S().nextFrame.emplace_back(std::move(n), RT().frameCount); }

void Scheduler::AtTime(WaitNodePtr n, float seconds, bool unscaled) {
    auto& rt = RT();
    double now = unscaled ? rt.unscaledTime : rt.time;
    S().timed.push_back({std::move(n), now + static_cast<double>(seconds), unscaled, rt.frameCount});
}

void Scheduler::Detach(const std::shared_ptr<TaskStateBase>& s) {
    auto& st = S();
    s->detached = true;
    st.detached.push_back(s);
    // A list iterator stays valid while other tasks come and go, so Undetach can erase this entry
    // directly.
    s->detachedAt = std::prev(st.detached.end());
}

void Scheduler::Undetach(TaskStateBase* s) {
    if (!s->detached) return;
    s->detached = false;
    auto& st = S();
    // Keep it alive until the end of the phase: we may be inside its own final suspension.
    st.released.push_back(std::move(*s->detachedAt));
    st.detached.erase(s->detachedAt);
}

void Scheduler::LogFault(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Exception("task", ex);
    } catch (...) {
        Log::Error("task: unknown exception");
    }
}

void Scheduler::RunReady() {
    auto& st = S();
    while (!st.ready.empty()) {
        WaitNodePtr n = std::move(st.ready.front());
        st.ready.pop_front();
        Resume(n);
    }
    // The resumptions above have returned, so the finished frames can be destroyed when this local
    // goes.
    auto released = std::move(st.released);
    st.released.clear();
}

void Scheduler::RunFramePhase() {
    auto& st = S();
    auto& rt = RT();
    MainThread::Drain();
    RunReady();

    auto frameWaits = std::move(st.nextFrame);
    st.nextFrame.clear();
    std::vector<std::pair<WaitNodePtr, std::int32_t>> keep;
    for (auto& [n, frame] : frameWaits) {
        if (n->cancelled) continue;
        // A wait registered in frame 7 is kept by the phase of frame 7 and resumes in that of
        // frame 8.
        if (frame >= rt.frameCount) { keep.emplace_back(n, frame); continue; }
        Resume(n);
        RunReady();
    }
    keep.insert(keep.end(), std::make_move_iterator(st.nextFrame.begin()), std::make_move_iterator(st.nextFrame.end()));
    st.nextFrame = std::move(keep);

    auto timed = std::move(st.timed);
    st.timed.clear();
    std::vector<Timed> later;
    for (auto& t : timed) {
        if (t.node->cancelled) continue;
        double now = t.unscaled ? rt.unscaledTime : rt.time;
        // Due waits resume in the order they were registered, not by due time. The frame test
        // holds even a zero-second wait back until a later frame.
        if (t.frame >= rt.frameCount || now < t.due) { later.push_back(std::move(t)); continue; }
        Resume(t.node);
        RunReady();
    }
    later.insert(later.end(), std::make_move_iterator(st.timed.begin()), std::make_move_iterator(st.timed.end()));
    st.timed = std::move(later);
    RunReady();
}

void Scheduler::Clear() {
    auto& st = S();
    // Destroying detached frames may cancel further nodes; move everything out first.
    auto detached = std::move(st.detached);
    st.detached.clear();
    // With the flag off, Undetach returns early and does not touch an iterator into the list being
    // destroyed.
    for (auto& d : detached) d->detached = false;
    detached.clear();
    st.ready.clear();
    st.nextFrame.clear();
    st.timed.clear();
    st.released.clear();
}

} // namespace engine::detail
