#pragma once
#include "engine/platform/HostBridge.h"

#include <map>
#include <mutex>

namespace engine {

// One call the game made into the test host.
struct HostCall {
    enum class Kind { Call, CallBool, CallString, CallStatic };
    Kind kind;
    std::string method;
    HostArgs args;
};

// A scriptable host for headless tests. It offers the player class with a current activity;
// every call on the activity is recorded. Boolean and text answers are set per method (unset:
// false and absent), reactions run when a method is called (for instance to answer a request
// with a message), and Send delivers a message into the game as the host would.
class TestHost final : public HostBridge, public std::enable_shared_from_this<TestHost> {
public:
    using Reaction = std::function<void(TestHost&, const HostArgs&)>;

    // Creates a test host and installs it as the current host.
    static std::shared_ptr<TestHost> Install();

    std::shared_ptr<HostClass> FindClass(const std::string& name) override;

    void SetBool(const std::string& method, bool value);
    void SetString(const std::string& method, std::optional<std::string> value);
    // Without an activity the player class's field reads as unset.
    void SetHasActivity(bool has);
    // Runs after every call of `method` has been recorded (replacing an earlier reaction).
    void OnCall(const std::string& method, Reaction reaction);

    // Delivers a message to a named scene object's method, as the host does (main-thread queue).
    void Send(const std::string& objectName, const std::string& method, const std::string& text);

    std::vector<HostCall> Calls() const;
    std::vector<HostCall> CallsTo(const std::string& method) const;
    void ClearCalls();
    // How often the player class was looked up.
    int ClassLookups() const;

private:
    class Activity;
    class PlayerClass;
    void Record(HostCall::Kind kind, const std::string& method, const HostArgs& args);

    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::optional<std::string>> strings_;
    std::map<std::string, Reaction> reactions_;
    bool hasActivity_ = true;
    int lookups_ = 0;
};

} // namespace engine
