#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a call into the host. The host converts it to its own boxed type.
using HostValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using HostArgs = std::vector<HostValue>;

// Text form of an argument, for logs and test records.
std::string ToString(const HostValue& value);

// An object of the host application (for instance its current activity).
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual void Call(const std::string& method, const HostArgs& args) = 0;
    virtual bool CallBool(const std::string& method, const HostArgs& args) = 0;
    // An absent text result (the host's null) is an empty optional.
    virtual std::optional<std::string> CallString(const std::string& method, const HostArgs& args) = 0;
    // Calls a static method of the object's class.
    virtual void CallStatic(const std::string& method, const HostArgs& args) = 0;
};

// A class of the host application.
class HostClass {
public:
    virtual ~HostClass() = default;
    // Reads a static field holding an object; empty when the field is unset.
    virtual std::shared_ptr<HostObject> GetStaticObject(const std::string& field) = 0;
};

// The bridge to the host application that embeds the game. The game has exactly one installed
// host at a time: NoHost when it runs alone (the desktop game), a platform host on a device, or
// TestHost in tests.
class HostBridge {
public:
    // The engine's player class on the host side and its field holding the current activity.
    static constexpr const char* PLAYER_CLASS = "rr.engine.player.GamePlayer";
    static constexpr const char* CURRENT_ACTIVITY = "currentActivity";

    virtual ~HostBridge() = default;
    // Looks a host class up by its full name; empty when the host has no such class.
    virtual std::shared_ptr<HostClass> FindClass(const std::string& name) = 0;

    // The installed host (NoHost until another is installed).
    static HostBridge& Current();
    // Installs a host; null installs NoHost again.
    static void Install(std::shared_ptr<HostBridge> host);
    // Shortcut: the player class's current activity, looked up anew; empty without a host.
    static std::shared_ptr<HostObject> CurrentActivity();
};

// No host at all: every class look-up fails.
class NoHost final : public HostBridge {
public:
    std::shared_ptr<HostClass> FindClass(const std::string&) override { return nullptr; }
};

// Incoming host messages. A scene object that receives host messages registers a method under
// its object name; the host delivers a text to (object name, method) from any thread and the
// receiver runs on the main thread at the next drain of the main-thread queue.
class HostMessages {
public:
    using Receiver = std::function<void(const std::string&)>;
    using Token = std::uint64_t;

    static Token Register(const std::string& objectName, const std::string& method, Receiver receiver);
    static void Unregister(Token token);
    // Thread-safe. A message for which no receiver is registered when it is delivered on the main
    // thread is logged and dropped.
    static void Deliver(const std::string& objectName, const std::string& method, const std::string& text);
    static bool HasReceiver(const std::string& objectName, const std::string& method);
};

} // namespace engine
