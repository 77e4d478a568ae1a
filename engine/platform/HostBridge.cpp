/*
 * Connects the game with the application that embeds it, in both directions. Outgoing calls start
 * at the installed host, which is replaced under a lock and is never null. Incoming messages are
 * posted to the main thread, where the receiver is looked up by object and method name and then
 * run. The host and the receiver list each have their own mutex.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <mutex>
#include <sstream>

namespace engine {
namespace {
struct HostState {
    std::mutex mutex;
    std::shared_ptr<HostBridge> host = std::make_shared<NoHost>();
};
HostState& Hosts() { static HostState s; return s; }

struct ReceiverEntry {
    HostMessages::Token token;
    std::string object;
    std::string method;
    HostMessages::Receiver receiver;
};
struct ReceiverState {
    std::mutex mutex;
    std::vector<ReceiverEntry> entries;
    HostMessages::Token next = 0;
};
ReceiverState& Receivers() { static ReceiverState s; return s; }

// Returns a copy, so the lock is free before the receiver runs and the receiver may register or
// unregister in turn. The result is an empty function when nothing matches.
HostMessages::Receiver FindReceiver(const std::string& object, const std::string& method) {
    auto& s = Receivers();
    std::lock_guard lock(s.mutex);
    // The latest registration wins, as a look-up by name finds one object.
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it)
        if (it->object == object && it->method == method) return it->receiver;
    return nullptr;
}
} // namespace

std::string ToString(const HostValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else {
                // Default stream formatting keeps six significant digits, so the double 1234567.0
                // becomes 1.23457e+06.
                std::ostringstream os;
                os << v;
                return os.str();
            }
        },
        value);
}

HostBridge& HostBridge::Current() {
    auto& s = Hosts();
    std::lock_guard lock(s.mutex);
    return *s.host;
}

void HostBridge::Install(std::shared_ptr<HostBridge> host) {
    auto& s = Hosts();
    std::lock_guard lock(s.mutex);
    s.host = host ? std::move(host) : std::make_shared<NoHost>();
}

std::shared_ptr<HostObject> HostBridge::CurrentActivity() {
    auto cls = Current().FindClass(PLAYER_CLASS);
    if (!cls) return nullptr;
    return cls->GetStaticObject(CURRENT_ACTIVITY);
}

HostMessages::Token HostMessages::Register(const std::string& objectName, const std::string& method,
                                           Receiver receiver) {
    auto& s = Receivers();
    std::lock_guard lock(s.mutex);
    // The first token is 1, which leaves 0 free to mean no registration.
    Token t = ++s.next;
    s.entries.push_back({t, objectName, method, std::move(receiver)});
    return t;
}

void HostMessages::Unregister(Token token) {
    auto& s = Receivers();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.entries, [token](const ReceiverEntry& e) { return e.token == token; });
}

bool HostMessages::HasReceiver(const std::string& objectName, const std::string& method) {
    return FindReceiver(objectName, method) != nullptr;
}

void HostMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    // The strings are captured by value, as the caller's may be gone when the task runs. The
    // look-up waits until then too, so a receiver registered after Deliver but before the drain
    // still gets the message.
    MainThread::Post([objectName, method, text] {
        auto receiver = FindReceiver(objectName, method);
        if (!receiver) {
            Log::Warning("Host message dropped: no receiver " + objectName + "." + method);
            return;
        }
        // Stops a receiver's std::exception here, so it does not travel into the code draining the
        // queue.
        try {
            receiver(text);
        } catch (const std::exception& e) {
            Log::Exception("host message " + objectName + "." + method, e);
        }
    });
}

} // namespace engine
