/*
 * Plays the embedding application in tests by recording calls and giving scripted answers. A
 * look-up of the player class yields a class object, that yields an activity, and every call on
 * the activity goes through Record before any answer is read. The two handle classes hold nothing
 * but a shared pointer to the host, whose mutex guards the scripts and records.
 */
#include "engine/platform/TestHost.h"

namespace engine {

class TestHost::Activity final : public HostObject {
public:
    explicit Activity(std::shared_ptr<TestHost> host) : host_(std::move(host)) {}
    void Call(const std::string& method, const HostArgs& args) override {
        host_->Record(HostCall::Kind::Call, method, args);
    }
    bool CallBool(const std::string& method, const HostArgs& args) override {
        host_->Record(HostCall::Kind::CallBool, method, args);
        // Locked only after Record has returned, since Record takes the same mutex. A reaction to
        // this call can therefore still set the answer that is returned here.
        std::lock_guard lock(host_->mutex_);
        auto it = host_->bools_.find(method);
        return it != host_->bools_.end() && it->second;
    }
    std::optional<std::string> CallString(const std::string& method, const HostArgs& args) override {
        host_->Record(HostCall::Kind::CallString, method, args);
        std::lock_guard lock(host_->mutex_);
        auto it = host_->strings_.find(method);
        return it == host_->strings_.end() ? std::nullopt : it->second;
    }
    void CallStatic(const std::string& method, const HostArgs& args) override {
        host_->Record(HostCall::Kind::CallStatic, method, args);
    }

private:
    // Keeps the host alive for as long as the game holds the activity, even after another host is
    // installed.
    std::shared_ptr<TestHost> host_;
};

class TestHost::PlayerClass final : public HostClass {
public:
    explicit PlayerClass(std::shared_ptr<TestHost> host) : host_(std::move(host)) {}
    std::shared_ptr<HostObject> GetStaticObject(const std::string& field) override {
        {
            std::lock_guard lock(host_->mutex_);
            if (field != CURRENT_ACTIVITY || !host_->hasActivity_) return nullptr;
        }
        // Each read makes a new object; one already handed out keeps working after
        // SetHasActivity(false).
        return std::make_shared<Activity>(host_);
    }

private:
    std::shared_ptr<TestHost> host_;
};

std::shared_ptr<TestHost> TestHost::Install() {
    // FindClass uses shared_from_this, which throws unless the host is owned by a shared_ptr.
    auto host = std::make_shared<TestHost>();
    HostBridge::Install(host);
    return host;
}

std::shared_ptr<HostClass> TestHost::FindClass(const std::string& name) {
    if (name != PLAYER_CLASS) return nullptr;
    {
        std::lock_guard lock(mutex_);
        ++lookups_;
    }
    return std::make_shared<PlayerClass>(shared_from_this());
}

void TestHost::SetBool(const std::string& method, bool value) {
    std::lock_guard lock(mutex_);
    bools_[method] = value;
}

void TestHost::SetString(const std::string& method, std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    strings_[method] = std::move(value);
}

void TestHost::SetHasActivity(bool has) {
    std::lock_guard lock(mutex_);
    hasActivity_ = has;
}

void TestHost::OnCall(const std::string& method, Reaction reaction) {
    std::lock_guard lock(mutex_);
    reactions_[method] = std::move(reaction);
}

void TestHost::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    HostMessages::Deliver(objectName, method, text);
}

void TestHost::Record(HostCall::Kind kind, const std::string& method, const HostArgs& args) {
    // The reaction is copied under the lock and run after it is released, so it may call SetBool,
    // Send or Calls on this host, or replace itself through OnCall.
    Reaction reaction;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({kind, method, args});
        auto it = reactions_.find(method);
        if (it != reactions_.end()) reaction = it->second;
    }
    if (reaction) reaction(*this, args);
}

std::vector<HostCall> TestHost::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<HostCall> TestHost::CallsTo(const std::string& method) const {
    std::lock_guard lock(mutex_);
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

// Answers, reactions and the look-up count stay as they are.
void TestHost::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

int TestHost::ClassLookups() const {
    std::lock_guard lock(mutex_);
    return lookups_;
}

} // namespace engine
