/*
 * Tests TevoReceive, the two-way link between the game and its host. Inbound, HostSends delivers
 * JSON with a type and a msg, which the bridge routes to the registered ad or login listener.
 * Outbound, its methods become numbered messages that the fixture's host records, and its queries
 * read answers set on that host. The later tests cover the bridge's lifetime across scene changes
 * and destruction.
 */
#include "ServicesFixture.h"

#include "engine/core/SceneManager.h"
#include "services/TevoReceive.h"

using namespace game;
using svctest::Message;
using svctest::Messages;

namespace {
struct RecordingAd : ADListener {
    std::vector<std::string> codes;
    void RewardVideo(const std::string& code) override { codes.push_back(code); }
};
struct RecordingLogin : LoginListener {
    std::vector<std::string> calls;
    void InitSDKSuccessful() override { calls.push_back("InitSDKSuccessful"); }
    void InitSDKFail() override { calls.push_back("InitSDKFail"); }
    void LoginSuccess() override { calls.push_back("LoginSuccess"); }
    void LoginFail() override { calls.push_back("LoginFail"); }
};

// Both listeners sit on one object, so destroying that object removes the two together. They are
// registered on the bridge before each test, and a bridge created later starts without them.
struct Bridge : svctest::ServicesFixture {
    engine::Ref<RecordingAd> ad;
    engine::Ref<RecordingLogin> login;
    engine::Ref<TevoReceive> bridge;
    void SetUp() override {
        ServicesFixture::SetUp();
        auto listeners = engine::GameObject::Create("Listeners");
        ad = listeners->AddComponent<RecordingAd>();
        login = listeners->AddComponent<RecordingLogin>();
        bridge = TevoReceive::GetInstance();
        bridge->initADListener(ad);
        bridge->initLoginListener(login);
    }
};
} // namespace

TEST_F(Bridge, DeliversRewardResultsWhetherTheTypeIsANumberOrText) {
    HostSends(R"({"type":7,"msg":"1"})");
    HostSends(R"({"type":"7","msg":"1"})");
    HostSends(R"({"type":7,"msg":"0"})");
    EXPECT_EQ(ad->codes, (std::vector<std::string>{"1", "1", "0"}));
}

TEST_F(Bridge, LogsTheSdkBannerForInitAndLoginResults) {
    engine::Log::Capture capture;
    // Types 0 to 3 map in order to init success, init failure, login success and login failure;
    // each calls its listener method and logs one line.
    for (int t = 0; t <= 3; ++t) HostSends(R"({"type":)" + std::to_string(t) + R"(,"msg":""})");
    EXPECT_EQ(login->calls, (std::vector<std::string>{"InitSDKSuccessful", "InitSDKFail", "LoginSuccess", "LoginFail"}));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"InitSDKSuccessful==========KVTSDK==========调用成功",
                                                         "InitSDKFail==========KVTSDK==========调用失败",
                                                         "LoginSuccess==========KVTSDK==========调用成功",
                                                         "LoginFail==========KVTSDK==========调用失败"}));
}

TEST_F(Bridge, HostExitAndUnknownTypesChangeNothing) {
    engine::Log::Capture capture;
    HostSends(R"({"type":4,"msg":""})");
    HostSends(R"({"type":99,"msg":"1"})");
    // An ad and a login listener are registered, but neither may receive a type meant for another
    // listener.
    HostSends(R"({"type":8,"msg":"r"})"); // no resource listener registered
    EXPECT_TRUE(ad->codes.empty());
    EXPECT_TRUE(login->calls.empty());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Bridge, MalformedMessagesAreLoggedAndDroppedWithoutThrowing) {
    engine::Log::Capture capture;
    // In order: no JSON at all, no msg, a type that is text but not a number, an array in place of
    // an object, and a fractional type.
    const char* bad[] = {"not json", R"({"type":7})", R"({"type":"x","msg":"1"})", R"([7,"1"])", R"({"type":7.5,"msg":"1"})"};
    for (const char* text : bad) {
        EXPECT_NO_THROW(bridge->recieveMessageFromAndroid(text)) << text;
        HostSends(text);
    }
    EXPECT_TRUE(ad->codes.empty());
    // Each text is delivered twice, once directly and once through the host route, so five texts
    // give ten warnings.
    EXPECT_EQ(capture.Lines(engine::LogType::Warning).size(), 2 * std::size(bad));
    EXPECT_TRUE(capture.Lines(engine::LogType::Exception).empty());
    HostSends(R"({"type":7,"msg":"1"})"); // the bridge still works afterwards
    EXPECT_EQ(ad->codes, (std::vector<std::string>{"1"}));
}

TEST_F(Bridge, SendsEachMessageWithItsNumberAndText) {
    bridge->ShowBanner("0");
    bridge->HideBanner();
    bridge->Exit();
    bridge->OpenMoreGame();
    bridge->showBigNative();
    bridge->hideBigNative();
    bridge->checkBigNative();
    bridge->openProtocol();
    bridge->reportPointEvent("{}");
    bridge->ShowSplash();
    bridge->queryGameData("https://example.org/q");
    bridge->Openforum();
    bridge->phoneVibrate(150);
    bridge->Login();
    // The order follows the calls above. Numbers such as the 150 for the vibration travel as text,
    // and calls without an argument send an empty one.
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{4, "0"}, {14, ""}, {8, ""}, {18, ""}, {19, ""}, {16, ""},
                                                     {17, ""}, {25, ""}, {21, "{}"}, {11, ""},
                                                     {12, "https://example.org/q"}, {13, ""}, {26, "150"}, {1, ""}}));
    // Every call looks the activity up anew.
    EXPECT_EQ(host->ClassLookups(), 14);
}

TEST_F(Bridge, GuardedShowsSendOnlyWhenTheHostReportsAnAdReady) {
    bridge->ShowInters();
    bridge->ShowReward();
    // Neither flag has been set yet, so both shows are held back.
    EXPECT_TRUE(Messages(*host).empty());
    host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    host->SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    bridge->ShowInters();
    bridge->ShowReward();
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{3, ""}, {5, ""}}));
}

TEST_F(Bridge, QueriesReturnTheHostsAnswerAndNothingWithoutAHost) {
    host->SetBool(HostProtocol::IS_SUPPORT_EXIT, true);
    host->SetString(HostProtocol::REQUEST_CHANNEL_VALUE, "1007");
    EXPECT_TRUE(bridge->isSupportExit());
    EXPECT_FALSE(bridge->getBigNativeFlag());
    EXPECT_EQ(bridge->getChannelName(), "1007");
    // An absent answer stays distinct from a text answer: the query returns nullopt.
    host->SetString(HostProtocol::REQUEST_CHANNEL_VALUE, std::nullopt);
    EXPECT_EQ(bridge->getChannelName(), std::nullopt);

    // With no host installed, the yes-or-no query answers false, the text query gives nullopt and
    // sending does nothing.
    engine::HostBridge::Install(nullptr);
    EXPECT_FALSE(bridge->isSupportExit());
    EXPECT_EQ(bridge->getChannelName(), std::nullopt);
    EXPECT_NO_THROW(bridge->ShowBanner("1"));
}

TEST_F(Bridge, LivesOnAKeptObjectThatReceivesWhileItExists) {
    EXPECT_EQ(bridge->name(), "TevoReceive");
    EXPECT_TRUE(TevoReceive::GetInstance() == bridge);
    // Without this the scene change would destroy the ad listener, and the delivery below could
    // not be observed. The bridge keeps itself alive.
    engine::Object::DontDestroyOnLoad(ad); // the test's listeners stay too
    engine::SceneManager::ReplaceScene("Next");
    ASSERT_TRUE(bridge);
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(ad->codes, (std::vector<std::string>{"1"}));

    // Destroying the bridge also removes its receiver registration, so the next message ends in
    // one warning instead of reaching a dead object.
    engine::Object::DestroyImmediate(bridge->gameObject());
    EXPECT_FALSE(engine::HostMessages::HasReceiver(HostProtocol::RECEIVER_OBJECT, HostProtocol::RECEIVER_METHOD));
    engine::Log::Capture capture;
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(ad->codes.size(), 1u);
    EXPECT_EQ(capture.Lines(engine::LogType::Warning).size(), 1u); // dropped: nobody receives

    auto again = TevoReceive::GetInstance(); // created anew; the old listener slot is gone with it
    // Listeners belong to the instance, so they must be registered again after the bridge is
    // recreated.
    EXPECT_FALSE(again->adListener);
}

TEST_F(Bridge, AnInstancePlacedByHandTakesTheFixedName) {
    // Created under another name on purpose: the host addresses its receiver by object name, so
    // the component has to rename its object.
    auto placed = engine::GameObject::Create("Bridge (placed)")->AddComponent<TevoReceive>();
    EXPECT_EQ(placed->name(), "TevoReceive");
    engine::SceneManager::ReplaceScene("Next");
    EXPECT_TRUE(placed);
}

TEST_F(Bridge, AListenerWhoseObjectIsDestroyedIsNotCalled) {
    engine::Object::DestroyImmediate(ad->gameObject());
    EXPECT_NO_THROW(HostSends(R"({"type":7,"msg":"1"})"));
    // The login listener shared the destroyed object, so type 0 tests its stale reference as type
    // 7 tests the ad listener's.
    EXPECT_NO_THROW(HostSends(R"({"type":0,"msg":""})"));
}
