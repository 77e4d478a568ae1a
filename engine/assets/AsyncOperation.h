#pragma once
// A running engine operation such as a scene load: progress, done flag, held activation,
// completion callbacks and an awaitable. Main thread only.
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    struct State {
        float progress = 0.0f;
        bool isDone = false;
        bool allowSceneActivation = true;
        int priority = 0;
        std::vector<std::function<void(const AsyncOperation&)>> completed;
        TaskCompletionSource<> tcs;
    };
    AsyncOperation() : s_(std::make_shared<State>()) {}

    float progress() const { return s_->progress; }
    bool isDone() const { return s_->isDone; }
    // While false, a scene load stops at progress 0.9 and does not activate the scene.
    bool allowSceneActivation() const { return s_->allowSceneActivation; }
    void set_allowSceneActivation(bool v) { s_->allowSceneActivation = v; }
    int priority() const { return s_->priority; }
    void set_priority(int p) { s_->priority = p; }
    // Runs when the operation is done (at once when it already is).
    void completed(std::function<void(const AsyncOperation&)> cb) const;
    engine::Task<> Task() const { return s_->tcs.Task(); }
    auto operator co_await() const { return s_->tcs.Task().operator co_await(); }

    // For the engine: reports progress and finishes the operation.
    void SetProgress(float p) const { s_->progress = p; }
    void Finish() const;
    const std::shared_ptr<State>& state() const { return s_; }

private:
    std::shared_ptr<State> s_;
};

} // namespace engine
