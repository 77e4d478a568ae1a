#pragma once
// Awaitable tasks: C++20 coroutines that always resume on the main thread, in the task phase of
// the player loop (after Update, before LateUpdate).
//
// - A Task<T> starts running at once (like a C# async method) and is a shared handle: copies
//   refer to the same task, and several coroutines may await it.
// - Awaiting a finished task continues at once; otherwise the awaiter resumes in the task phase
//   after the task finishes. A fault is rethrown to the awaiter.
// - While suspended, a coroutine is kept alive by its Task handles. Dropping the last handle of a
//   suspended task destroys its frame: its pending waits are unregistered and it never resumes.
//   Call Forget() to let a task run to the end on its own; its fault is then logged.
// - A coroutine that works for a scene object must not trust `this` after a co_await: the
//   object may have been destroyed meanwhile. Take a Ref before the first co_await and test it
//   after each one:
//       Task<> Panel::ShowLater() {            // a member of a Behaviour
//           Ref<Panel> self(this);
//           co_await WaitForSeconds(1.0f);
//           if (!self) co_return;              // destroyed while waiting
//           self->Show();
//       }
// - Coroutine lambdas must not capture by reference; prefer named functions taking values.
#include "engine/core/MainThread.h"

#include <coroutine>
#include <exception>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename T = void> class Task;

namespace detail {

// One suspended coroutine waiting for something. The awaiter that created it cancels it when
// the coroutine frame is destroyed first.
struct WaitNode {
    explicit WaitNode(std::coroutine_handle<> h) : handle(h) {}
    std::coroutine_handle<> handle;
    bool cancelled = false;
    bool done = false;
};
using WaitNodePtr = std::shared_ptr<WaitNode>;

struct TaskStateBase;

// The main-thread scheduler of suspended coroutines; the player loop runs it once per frame.
struct Scheduler {
    static void Ready(WaitNodePtr n);                          // resume in the task phase
    static void AtNextFrame(WaitNodePtr n);                    // resume in the next frame
    static void AtTime(WaitNodePtr n, float seconds, bool unscaled);
    static void Detach(const std::shared_ptr<TaskStateBase>& s);
    static void Undetach(TaskStateBase* s);                    // releases at the end of the phase
    static void RunFramePhase();
    static void RunReady();
    static void Clear();
    static void LogFault(const std::exception_ptr& e);
};

enum class TaskStatus { Running, Succeeded, Faulted };

struct TaskStateBase {
    virtual ~TaskStateBase() {
        if (frame) frame.destroy();
    }
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::vector<WaitNodePtr> continuations;
    std::coroutine_handle<> frame; // owned: destroyed with the state
    bool detached = false;
    std::list<std::shared_ptr<TaskStateBase>>::iterator detachedAt;

    // Called once the status is final: schedules the awaiters and reports a detached fault.
    void Complete() {
        auto conts = std::move(continuations);
        continuations.clear();
        for (auto& n : conts) Scheduler::Ready(std::move(n));
        if (detached) {
            if (status == TaskStatus::Faulted) Scheduler::LogFault(error);
            Scheduler::Undetach(this);
        }
    }
    void Fail(std::exception_ptr e) {
        error = std::move(e);
        status = TaskStatus::Faulted;
    }
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Cancels the wait node when the awaiter (in the coroutine frame) dies before resuming.
struct NodeAwaiterBase {
    WaitNodePtr node;
    NodeAwaiterBase() = default;
    NodeAwaiterBase(NodeAwaiterBase&& o) noexcept : node(std::move(o.node)) {}
    NodeAwaiterBase& operator=(NodeAwaiterBase&&) = delete;
    ~NodeAwaiterBase() {
        if (node && !node->done) node->cancelled = true;
    }
};

template <typename T>
struct TaskPromise;

template <typename T>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept { h.promise().state->Complete(); }
    void await_resume() noexcept {}
};

template <typename T>
struct TaskPromiseBase {
    TaskState<T>* state = nullptr;
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
    template <typename U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Succeeded;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { state->status = TaskStatus::Succeeded; }
};

} // namespace detail

// Awaitable result of an asynchronous operation. See the notes at the top of this file.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default; // an empty handle; awaiting it throws
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}

    bool valid() const { return s_ != nullptr; }
    bool IsCompleted() const { return s_ && s_->status != detail::TaskStatus::Running; }
    bool IsFaulted() const { return s_ && s_->status == detail::TaskStatus::Faulted; }
    bool IsCompletedSuccessfully() const { return s_ && s_->status == detail::TaskStatus::Succeeded; }
    std::exception_ptr Exception() const { return s_ ? s_->error : nullptr; }

    // The result of a finished task; rethrows its fault. Throws std::logic_error if unfinished.
    decltype(auto) Result() const {
        Check();
        if constexpr (std::is_void_v<T>) return;
        else return static_cast<const T&>(*s_->value);
    }

    // Lets the task run to the end without an owner; a fault is logged.
    void Forget() const {
        if (!s_) return;
        if (s_->status == detail::TaskStatus::Running) {
            if (!s_->detached) detail::Scheduler::Detach(s_);
        } else if (s_->status == detail::TaskStatus::Faulted) {
            detail::Scheduler::LogFault(s_->error);
        }
    }

    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->Fail(std::move(e));
        return Task(std::move(s));
    }
    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(value));
        s->status = detail::TaskStatus::Succeeded;
        return Task(std::move(s));
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    static Task CompletedTask() {
        auto s = std::make_shared<State>();
        s->status = detail::TaskStatus::Succeeded;
        return Task(std::move(s));
    }

    struct Awaiter : detail::NodeAwaiterBase {
        std::shared_ptr<State> s;
        explicit Awaiter(std::shared_ptr<State> st) : s(std::move(st)) {}
        bool await_ready() const {
            if (!s) throw std::logic_error("Awaiting an empty task.");
            return s->status != detail::TaskStatus::Running;
        }
        void await_suspend(std::coroutine_handle<> h) {
            node = std::make_shared<detail::WaitNode>(h);
            s->continuations.push_back(node);
        }
        T await_resume() {
            if (s->status == detail::TaskStatus::Faulted) std::rethrow_exception(s->error);
            if constexpr (!std::is_void_v<T>) return *s->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter(s_); }

    const std::shared_ptr<State>& state() const { return s_; }

private:
    void Check() const {
        if (!s_) throw std::logic_error("The task is empty.");
        if (s_->status == detail::TaskStatus::Running) throw std::logic_error("The task has not completed.");
        if (s_->status == detail::TaskStatus::Faulted) std::rethrow_exception(s_->error);
    }
    std::shared_ptr<State> s_;
};

template <typename T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    auto s = std::make_shared<TaskState<T>>();
    s->frame = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    state = s.get();
    return Task<T>(std::move(s));
}

// The producer side of a Task for callback-based operations. Completing it from another thread
// hands the completion to the main thread.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : s_(std::make_shared<detail::TaskState<T>>()) {}
    engine::Task<T> Task() const { return engine::Task<T>(s_); }

    template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        return Finish([v = std::move(value)](detail::TaskState<T>& s) mutable {
            s.value.emplace(std::move(v));
            s.status = detail::TaskStatus::Succeeded;
        });
    }
    template <typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        return Finish([](detail::TaskState<T>& s) { s.status = detail::TaskStatus::Succeeded; });
    }
    bool TrySetException(std::exception_ptr e) {
        return Finish([e](detail::TaskState<T>& s) { s.Fail(e); });
    }
    template <typename... U>
    void SetResult(U&&... v) {
        if (!TrySetResult(std::forward<U>(v)...)) ThrowCompleted();
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) ThrowCompleted();
    }

private:
    [[noreturn]] static void ThrowCompleted() {
        throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
    }
    template <typename F>
    bool Finish(F f) {
        if (!MainThread::IsMainThread()) {
            auto s = s_;
            MainThread::Post([s, f = std::move(f)]() mutable {
                if (s->status != detail::TaskStatus::Running) return;
                f(*s);
                s->Complete();
            });
            return true;
        }
        if (s_->status != detail::TaskStatus::Running) return false;
        f(*s_);
        s_->Complete();
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> s_;
};

// Resumes in the task phase of the next frame.
struct NextFrame : detail::NodeAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        node = std::make_shared<detail::WaitNode>(h);
        detail::Scheduler::AtNextFrame(node);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame at which `seconds` of scaled time have passed (never while
// the time scale is 0).
struct WaitForSeconds : detail::NodeAwaiterBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        node = std::make_shared<detail::WaitNode>(h);
        detail::Scheduler::AtTime(node, seconds, false);
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime : detail::NodeAwaiterBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        node = std::make_shared<detail::WaitNode>(h);
        detail::Scheduler::AtTime(node, seconds, true);
    }
    void await_resume() const noexcept {}
};

namespace detail {
template <typename T>
Task<std::vector<T>> WhenAllValues(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    std::vector<T> out;
    out.reserve(tasks.size());
    for (auto& t : tasks) {
        try {
            out.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return out;
}
inline Task<> WhenAllVoid(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}
} // namespace detail

// Finishes when every task has finished. If any faulted, it faults with the first fault in list
// order, but only after all have finished. The results keep the list order.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) { return detail::WhenAllValues<T>(std::move(tasks)); }
inline Task<> WhenAll(std::vector<Task<>> tasks) { return detail::WhenAllVoid(std::move(tasks)); }

// Runs a task to the end on its own; a fault is logged.
template <typename T>
void RunDetached(const Task<T>& t) { t.Forget(); }

} // namespace engine
