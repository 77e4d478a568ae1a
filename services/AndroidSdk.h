#pragma once
#include "engine/platform/HostBridge.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// Base of adapters that call methods of the host activity by name. The player class and the
// activity are looked up once, when the adapter is built enabled; a disabled adapter (or one
// without a host) does nothing and answers false or absent.
class AndroidSdk {
public:
    explicit AndroidSdk(bool isEnable);
    virtual ~AndroidSdk() = default;

    std::shared_ptr<engine::HostClass> PlayerClass;
    std::shared_ptr<engine::HostObject> CurrentActivity;
    bool IsEnable = false;

    template <typename... A>
    void Call(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 3);
        if (IsEnable && CurrentActivity) CurrentActivity->Call(method, {engine::HostValue(std::forward<A>(args))...});
    }
    // R is bool or std::optional<std::string>.
    template <typename R, typename... A>
    R CallReturn(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 1);
        if (!IsEnable || !CurrentActivity) return R{};
        engine::HostArgs list{engine::HostValue(std::forward<A>(args))...};
        if constexpr (std::is_same_v<R, bool>) return CurrentActivity->CallBool(method, list);
        else return CurrentActivity->CallString(method, list);
    }
    template <typename... A>
    void CallStatic(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 3);
        if (IsEnable && CurrentActivity)
            CurrentActivity->CallStatic(method, {engine::HostValue(std::forward<A>(args))...});
    }
    void DebugLog(const std::string& text);
};

} // namespace game
