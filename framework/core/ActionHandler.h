#pragma once
#include "framework/core/Interfaces.h"

#include <functional>
#include <memory>
#include <utility>

namespace game {

// Holds one completion callback that its owner can clear, so that a load finishing after the
// owner has gone away calls nothing. Loaders take it by shared_ptr and call Invoke.
template <typename... Args>
class BasicActionHandler : public IDispose {
public:
    using Callback = std::function<void(Args...)>;

    BasicActionHandler() = default;
    explicit BasicActionHandler(Callback action) : Action(std::move(action)) {}

    // Calls a copy of the callback, so a callback that clears or rebinds its own holder while
    // it runs does not destroy itself mid-call.
    void Invoke(Args... args) const {
        if (!Action) return;
        Callback action = Action;
        action(args...);
    }
    void Clear() { Action = nullptr; }
    void Bind(Callback action) { Action = std::move(action); }
    void Dispose() override { Clear(); }

    Callback Action;
};

// The parameterless holder.
class ActionHandler : public BasicActionHandler<> {
public:
    using BasicActionHandler<>::BasicActionHandler;

    static std::shared_ptr<ActionHandler> Create(std::function<void()> action) {
        return std::make_shared<ActionHandler>(std::move(action));
    }
    template <typename T>
    static std::shared_ptr<BasicActionHandler<T>> Create(std::function<void(T)> action) {
        return std::make_shared<BasicActionHandler<T>>(std::move(action));
    }
};

// The one-argument holder, ActionHandlerOf<T>.
template <typename T>
using ActionHandlerOf = BasicActionHandler<T>;

} // namespace game
