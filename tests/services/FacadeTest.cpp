/*
 * Drives the VelkSdk facade against a test host that records calls and returns scripted answers.
 * Requests leave through SEND_METHOD and are read back with Messages() as number and text pairs;
 * results come back as JSON text and run their callbacks when the main-thread queue is drained.
 * The facade takes the SDK switch and the platform into account when it is built, so tests that
 * change either one call Rebuild() afterwards. Host flags and the channel id may change under a
 * living facade.
 */
#include "ServicesFixture.h"

#include "engine/core/SceneManager.h"

using namespace game;
using svctest::Message;
using svctest::Messages;

namespace {
using Facade = svctest::ServicesFixture;

// Every availability query of the facade, in a fixed order.
std::vector<bool> Availability(VelkSdk& sdk) {
    // Position matters: a test below compares this list slot by slot, with HasVideo first.
    return {sdk.HasVideo(),        sdk.HasInters(),   sdk.HasBigNative(), sdk.HasProtocol(),
            sdk.HasMorGameButton(), sdk.HasExit(),    sdk.HasContactUs(), sdk.HasGameCounsel()};
}

// ShowVideo is left out because with the switch off it runs its success action at once; the tests
// call it themselves with counting callbacks.
void CallEveryShow(VelkSdk& sdk) {
    sdk.ShowBanner(BannerType::Bottom);
    sdk.HideBanner();
    sdk.ShowInters(IntersSceneName::Home);
    sdk.ShowBigNative();
    sdk.HideBigNative();
    sdk.OpenProtocol();
    sdk.OpenMoreGame();
    sdk.Exit();
    // The same report goes out with a text, a 32-bit integer and a float value, so all three value
    // types are covered.
    sdk.ShuShuDotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, "1");
    sdk.ShuShuDotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, std::int32_t{1});
    sdk.ShuShuDotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, 1.0f);
}

void HostHasEverything(engine::TestHost& host) {
    for (const char* m : {HostProtocol::GET_INTERS_FLAG, HostProtocol::GET_VIDEO_FLAG, HostProtocol::GET_BIG_NATIVE_FLAG,
                          HostProtocol::IS_SUPPORT_EXIT})
        host.SetBool(m, true);
    // In the channel table further down, "1007" is the id that turns on all four channel-dependent
    // features. With "1008" HasMorGameButton would be false and the all-true comparison would
    // fail.
    host.SetString(HostProtocol::REQUEST_CHANNEL_VALUE, "1007");
}
} // namespace

TEST_F(Facade, BuildsTheAndroidAdapterWithTheSwitchOn) {
    // The capture has to exist before Rebuild(), since the expected line is logged while the
    // facade is being built.
    engine::Log::Capture capture;
    auto sdk = Rebuild();
    EXPECT_TRUE(capture.Contains("@@##PVQAndroidSdkInstance创建成功"));
    EXPECT_TRUE(sdk->IsEnable());
    EXPECT_EQ(sdk->Channel(), SdkChannel::Tevo);
    EXPECT_NE(sdk->ShuShu, nullptr);
    EXPECT_TRUE(VelkSdk::Instance() == sdk);
    // Set after the facade was built: the queries must ask the host when called, not remember
    // answers from creation.
    HostHasEverything(*host);
    EXPECT_EQ(Availability(*sdk), std::vector<bool>(8, true));
}

TEST_F(Facade, SwitchOffRunsWithoutAHost) {
    // The host offers everything, so each false below is due to the switch and not to a missing
    // host feature.
    HostHasEverything(*host);
    AppConfig::SDK_ON = false;
    auto sdk = Rebuild();
    EXPECT_FALSE(sdk->IsEnable());
    EXPECT_EQ(sdk->Channel(), SdkChannel::Tevo);
    EXPECT_EQ(sdk->ShuShu, nullptr);
    // Video alone counts as available, which matches ShowVideo below paying without showing
    // anything.
    EXPECT_EQ(Availability(*sdk), (std::vector<bool>{true, false, false, false, false, false, false, false}));

    int paid = 0, events = 0;
    VelkSdk::OnVideoRewardSuccessEvent().Add([&] { ++events; });
    sdk->ShowVideo(VideoSceneName::Revive, [&] { ++paid; }, nullptr);
    EXPECT_EQ(paid, 1); // at once, before returning
    // The free reward runs the caller's action but does not raise the shared reward event.
    EXPECT_EQ(events, 0);
    CallEveryShow(*sdk);
    // Covers the whole test: neither the availability queries nor the shows reached the host, not
    // even to ask for a flag.
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Facade, SwitchOnOffAndroidReportsEveryFeatureAbsent) {
    HostHasEverything(*host);
    // Must come before Rebuild(); TearDown restores the platform. Unlike the case with the switch
    // off, the facade stays enabled here but has no video and gives no free reward.
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    auto sdk = Rebuild();
    EXPECT_TRUE(sdk->IsEnable());
    EXPECT_EQ(sdk->ShuShu, nullptr);
    EXPECT_EQ(Availability(*sdk), std::vector<bool>(8, false));
    int ran = 0;
    sdk->ShowVideo(VideoSceneName::Home, [&] { ++ran; }, [&] { ++ran; });
    CallEveryShow(*sdk);
    // Both callbacks raise the same counter, so zero means that neither success nor failure was
    // reported.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Facade, StoreChannelsSwitchTheirFeatures) {
    auto sdk = VelkSdk::Instance();
    struct Case { std::optional<std::string> channel; bool moreGame, contactUs, protocol, counsel; };
    // The last row is a host that returns no id at all; it gets the same features as "1008".
    // "1182" is the one row that loses all four.
    const Case cases[] = {
        {"1182", false, false, false, false}, {"1005", false, false, true, true}, {"1007", true, true, true, true},
        {"1008", false, true, true, true},    {"1012", false, true, true, true},  {"1238", false, true, true, true},
        {std::nullopt, false, true, true, true},
    };
    for (const auto& c : cases) {
        // The same facade serves all rows, so a channel id cached from an earlier row would show
        // up as a wrong answer here.
        host->SetString(HostProtocol::REQUEST_CHANNEL_VALUE, c.channel);
        const auto label = c.channel.value_or("absent");
        EXPECT_EQ(sdk->HasMorGameButton(), c.moreGame) << label;
        EXPECT_EQ(sdk->HasContactUs(), c.contactUs) << label;
        EXPECT_EQ(sdk->HasProtocol(), c.protocol) << label;
        EXPECT_EQ(sdk->HasGameCounsel(), c.counsel) << label;
    }
    // The id is asked for anew on every feature query.
    EXPECT_EQ(host->CallsTo(HostProtocol::REQUEST_CHANNEL_VALUE).size(), 4 * std::size(cases));
}

TEST_F(Facade, ShowsAndHidesGoToTheHostAsMessages) {
    auto sdk = VelkSdk::Instance();
    sdk->ShowBanner(BannerType::Bottom);
    sdk->ShowBanner(BannerType::Top);
    sdk->HideBanner();
    sdk->ShowBigNative();
    sdk->HideBigNative();
    sdk->OpenProtocol();
    sdk->OpenMoreGame();
    sdk->Exit();
    sdk->ShowInters(IntersSceneName::Win); // no interstitial ready: nothing
    host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    sdk->ShowInters(IntersSceneName::Win);
    // Ten calls give nine messages, because the first ShowInters is declined; had it been sent,
    // {3, ""} would appear twice. The banner position travels in the text, "0" for Bottom and "1"
    // for Top, while the other messages carry an empty text.
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{4, "0"}, {4, "1"}, {14, ""}, {19, ""}, {16, ""}, {25, ""},
                                                     {18, ""}, {8, ""}, {3, ""}}));
}

TEST_F(Facade, AnalyticsReportsAreSentAsMessage21) {
    auto sdk = VelkSdk::Instance();
    sdk->ShuShuDotEvent(ShuShuEventName::home, ShuShuFieldName::view_show, "1");
    sdk->ShuShuDotEvent(ShuShuEventName::startAPP_loading, ShuShuFieldName::loading_time, std::int32_t{3});
    // Goes through the ShuShu member instead of the facade's shortcut and must end in the same
    // kind of message. 0.5 is exact in binary, so its printed form has no rounding digits.
    sdk->ShuShu->DotEvent(ShuShuEventName::lose, ShuShuFieldName::Miss_Prob, 0.5f);
    sdk->ShuShuDotEvent(ShuShuEventName::win, ShuShuFieldName::MusicName, "夜曲");
    // Compared as whole strings, which fixes the key order, the quotes around text but not around
    // numbers, and the Chinese title being sent as it is instead of as escapes.
    EXPECT_EQ(Messages(*host),
              (std::vector<Message>{{21, R"({"eventName":"home","data":{"view_show":"1"}})"},
                                    {21, R"({"eventName":"startAPP_loading","data":{"loading_time":3}})"},
                                    {21, R"({"eventName":"lose","data":{"Miss_Prob":0.5}})"},
                                    {21, R"({"eventName":"win","data":{"MusicName":"夜曲"}})"}}));
}

TEST_F(Facade, TheBackKeyOpensTheHostExitDialogOnlyWhenOffered) {
    // Called for its side effect: the facade must exist for the frames below to react to the key.
    VelkSdk::Instance();
    engine::Player::Step(0.02f);
    engine::Device::PressBackKey();
    engine::Player::Step(0.02f);
    EXPECT_TRUE(Messages(*host).empty()); // the host has no exit dialog
    host->SetBool(HostProtocol::IS_SUPPORT_EXIT, true);
    engine::Player::Step(0.02f); // the key went down in the frame before, not in this one
    EXPECT_TRUE(Messages(*host).empty());
    engine::Device::PressBackKey();
    // The first frame sees the key press and the second does not, so one press gives one message.
    engine::Player::Step(0.02f);
    engine::Player::Step(0.02f);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{8, ""}}));
}

TEST_F(Facade, TheBackKeyDoesNothingWithTheSwitchOff) {
    host->SetBool(HostProtocol::IS_SUPPORT_EXIT, true);
    AppConfig::SDK_ON = false;
    Rebuild();
    engine::Device::PressBackKey();
    engine::Player::Step(0.02f);
    // Stricter than checking the messages: the host is not even asked whether it has an exit
    // dialog.
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Facade, ItsObjectsAreNamedAndKeptAcrossSceneLoads) {
    auto sdk = VelkSdk::Instance();
    for (const char* name : {"VelkSdk", "TevoSdkADListener", "TevoReceive"})
        EXPECT_TRUE(engine::GameObject::Find(name)) << name;
    engine::SceneManager::ReplaceScene("Main");
    for (const char* name : {"VelkSdk", "TevoSdkADListener", "TevoReceive"})
        EXPECT_TRUE(engine::GameObject::Find(name)) << name;
    // The handle taken before the scene change still refers to the current instance, so the facade
    // was kept and not recreated under the same name.
    EXPECT_TRUE(VelkSdk::Instance() == sdk);

    // The reward flow still runs across the scene change, through the persistent bridge object.
    host->SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    int paid = 0;
    sdk->ShowVideo(VideoSceneName::Win, [&] { ++paid; }, nullptr);
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(paid, 1);
}

TEST_F(Facade, ForgettingTheFacadeKeepsItsObject) {
    auto first = VelkSdk::Instance();
    // Clears the static reference alone. The next Instance() call then builds another facade
    // beside the first, which is still alive.
    VelkSdk::SetInstanceNull();
    EXPECT_FALSE(VelkSdk::HasInstance());
    EXPECT_TRUE(first); // forgotten, not destroyed
    auto second = VelkSdk::Instance();
    EXPECT_FALSE(second == first);
    EXPECT_TRUE(VelkSdk::HasInstance());
}

namespace {
// A host that answers every rewarded-video request with the scripted results.
void AnswerVideosWith(engine::TestHost& host, std::vector<std::string> texts) {
    host.SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    // The texts are captured by value because the handler runs after this function has returned.
    host.OnCall(HostProtocol::SEND_METHOD, [texts](engine::TestHost& h, const engine::HostArgs& args) {
        // SEND_METHOD carries all numbered messages, so anything other than a video request is
        // left unanswered.
        if (std::get<std::int32_t>(args.at(0)) != SendAndroid::ShowRewardedVideo) return;
        for (const auto& t : texts) h.Send(HostProtocol::RECEIVER_OBJECT, HostProtocol::RECEIVER_METHOD, t);
    });
}
} // namespace

TEST_F(Facade, ARewardedVideoPaysAtMostOnce) {
    auto sdk = VelkSdk::Instance();
    // A success, the same success with its type as text, and a failure, all for one request. The
    // first settles the request, so the other two find nothing waiting.
    AnswerVideosWith(*host, {R"({"type":7,"msg":"1"})", R"({"type":"7","msg":"1"})", R"({"type":7,"msg":"0"})"});
    std::vector<std::string> order;
    VelkSdk::OnVideoRewardSuccessEvent().Add([&] { order.push_back("event"); });
    engine::Log::Capture capture;
    sdk->ShowVideo(VideoSceneName::Revive, [&] { order.push_back("success"); }, [&] { order.push_back("fail"); });
    EXPECT_TRUE(order.empty()); // the result arrives later, on the main thread
    engine::MainThread::Drain();
    // The caller's own action runs before the shared event.
    EXPECT_EQ(order, (std::vector<std::string>{"success", "event"}));
    EXPECT_EQ(capture.Lines(engine::LogType::Warning).size(), 2u); // the two late results
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{5, ""}}));
}

TEST_F(Facade, AFailedOrUnexpectedRewardCodeRunsTheFailActionOnce) {
    auto sdk = VelkSdk::Instance();
    // "0" is the failure code, null is parsed to an empty text, and "yes" is no known code. All
    // three end as a failure.
    for (const char* text : {R"({"type":7,"msg":"0"})", R"({"type":7,"msg":null})", R"({"type":7,"msg":"yes"})"}) {
        // The success sent right behind must not pay, since the first result has already settled
        // the request.
        AnswerVideosWith(*host, {text, R"({"type":7,"msg":"1"})"});
        int success = 0, fail = 0, events = 0;
        auto token = VelkSdk::OnVideoRewardSuccessEvent().Add([&] { ++events; });
        sdk->ShowVideo(VideoSceneName::Win, [&] { ++success; }, [&] { ++fail; });
        engine::MainThread::Drain();
        EXPECT_EQ(fail, 1) << text;
        EXPECT_EQ(success, 0) << text;
        EXPECT_EQ(events, 0) << text;
        // The listener refers to this iteration's local counter, so it must be gone before the
        // counter is.
        VelkSdk::OnVideoRewardSuccessEvent().Remove(token);
    }
}

TEST_F(Facade, AVideoTheHostHasNotReadyIsNeitherShownNorReported) {
    auto sdk = VelkSdk::Instance();
    int ran = 0;
    // The host flag for videos was not set, so the request below is declined before a message is
    // sent.
    EXPECT_FALSE(sdk->HasVideo());
    sdk->ShowVideo(VideoSceneName::Home, [&] { ++ran; }, [&] { ++ran; });
    engine::MainThread::Drain();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Messages(*host).empty());
    // A late result of an earlier video does not pay the declined request.
    HostSends(R"({"type":7,"msg":"1"})");
    HostSends(R"({"type":7,"msg":"0"})");
    EXPECT_EQ(ran, 0);
}

TEST_F(Facade, TheLatestVideoRequestWinsAndAStrayResultPaysNothing) {
    auto sdk = VelkSdk::Instance();
    engine::Log::Capture capture;
    // Arrives with no request waiting; it must be dropped and must not be saved up for the next
    // ShowVideo.
    HostSends(R"({"type":7,"msg":"1"})"); // nothing was asked for
    host->SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    std::vector<std::string> got;
    sdk->ShowVideo(VideoSceneName::Home, [&] { got.push_back("first"); }, nullptr);
    // Replaces the waiting request. The first caller's action is discarded without running, and
    // the one result pays the second.
    sdk->ShowVideo(VideoSceneName::Home, [&] { got.push_back("second"); }, nullptr);
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(got, (std::vector<std::string>{"second"}));
    // The warning belongs to the stray result; replacing a waiting request logs none.
    EXPECT_EQ(capture.Lines(engine::LogType::Warning).size(), 1u);
}
