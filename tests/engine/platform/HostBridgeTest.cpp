/*
 * Uses a scripted TestHost in place of a real platform and checks both directions of the bridge.
 * Calls to the activity are recorded and answered with preset values; messages from the host are
 * queued and reach their registered receiver when MainThread::Drain runs. The installed host and
 * the queue are global, so the fixture empties and removes them around each test.
 */
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/TestHost.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {
// The host is removed before the last drain, so messages still waiting are used up here and do not
// reach the next test.
struct HostFixture : ::testing::Test {
    void SetUp() override { MainThread::Drain(); }
    void TearDown() override {
        HostBridge::Install(nullptr);
        MainThread::Drain();
    }
};
} // namespace

TEST_F(HostFixture, NoHostOffersNoClassAndNoActivity) {
    HostBridge::Install(nullptr);
    // Current() can be called through even when no host is installed; the lookup then answers
    // null.
    EXPECT_EQ(HostBridge::Current().FindClass(HostBridge::PLAYER_CLASS), nullptr);
    EXPECT_EQ(HostBridge::CurrentActivity(), nullptr);
}

TEST_F(HostFixture, TestHostRecordsCallsAndAnswersScriptedValues) {
    auto host = TestHost::Install();
    EXPECT_EQ(HostBridge::Current().FindClass("other.Class"), nullptr);
    auto activity = HostBridge::CurrentActivity();
    ASSERT_NE(activity, nullptr);

    host->SetBool("ready", true);
    host->SetString("channel", "42");
    activity->Call("send", {std::int32_t{5}, std::string("text")});
    EXPECT_TRUE(activity->CallBool("ready", {}));
    // A name without a preset value answers false, and for strings an empty optional.
    EXPECT_FALSE(activity->CallBool("unset", {}));
    EXPECT_EQ(activity->CallString("channel", {}), "42");
    EXPECT_EQ(activity->CallString("unset", {}), std::nullopt);
    activity->CallStatic("s", {true});

    auto calls = host->Calls();
    // Calls with no preset answer are recorded too: send, ready, unset, channel, unset, s.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, HostCall::Kind::Call);
    EXPECT_EQ(calls[0].method, "send");
    EXPECT_EQ(calls[0].args, (HostArgs{std::int32_t{5}, std::string("text")}));
    EXPECT_EQ(calls[5].kind, HostCall::Kind::CallStatic);
    EXPECT_EQ(host->CallsTo("ready").size(), 1u);
    EXPECT_EQ(host->ClassLookups(), 1);

    host->SetHasActivity(false);
    EXPECT_EQ(HostBridge::CurrentActivity(), nullptr);
}

TEST_F(HostFixture, MessagesReachTheNamedReceiverOnTheMainThreadOnly) {
    auto host = TestHost::Install();
    std::vector<std::string> got;
    auto token = HostMessages::Register("Receiver", "onMessage", [&](const std::string& t) { got.push_back(t); });
    host->OnCall("ask", [](TestHost& h, const HostArgs&) { h.Send("Receiver", "onMessage", "answer"); });

    std::thread hostThread([&] { host->Send("Receiver", "onMessage", "from thread"); });
    // Joining before the next call fixes the order of the two messages in the queue.
    hostThread.join();
    // The answer is sent from within this call, on the main thread itself, and still waits for the
    // drain.
    HostBridge::CurrentActivity()->Call("ask", {});
    EXPECT_TRUE(got.empty()); // nothing runs before the main thread drains
    MainThread::Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"from thread", "answer"}));

    Log::Capture capture;
    host->Send("Receiver", "otherMethod", "x");
    HostMessages::Unregister(token);
    host->Send("Receiver", "onMessage", "late");
    MainThread::Drain();
    EXPECT_EQ(got.size(), 2u);
    // One warning for the method nobody registered and one for the message sent after Unregister.
    EXPECT_EQ(capture.Lines(LogType::Warning).size(), 2u);
    EXPECT_FALSE(HostMessages::HasReceiver("Receiver", "onMessage"));
}

// The exception is caught and logged during the drain, so it does not escape into the caller of
// Drain.
TEST_F(HostFixture, AReceiverThatThrowsIsLoggedAndLaterMessagesStillArrive) {
    auto host = TestHost::Install();
    int ok = 0;
    auto a = HostMessages::Register("R", "m", [](const std::string&) { throw std::runtime_error("bad"); });
    Log::Capture capture;
    host->Send("R", "m", "1");
    MainThread::Drain();
    EXPECT_TRUE(capture.Contains("bad"));
    // The first receiver is removed before another takes over the same name and method, so only
    // the counting one gets the second message.
    HostMessages::Unregister(a);
    auto b = HostMessages::Register("R", "m", [&](const std::string&) { ++ok; });
    host->Send("R", "m", "2");
    MainThread::Drain();
    EXPECT_EQ(ok, 1);
    HostMessages::Unregister(b);
}
