#include "ServicesFixture.h"

#include "services/OperationCacheData.h"

using namespace game;
using svctest::Message;
using svctest::Messages;

namespace {
struct Interstitials : svctest::ServicesFixture {
    TimerManager timer;
    float now = 0;
    OperationCacheData* cache = nullptr;
    void SetUp() override {
        ServicesFixture::SetUp();
        cache = OperationCacheData::Instance();
        cache->UseFrameClock(&timer, [this] { return now; });
        host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    }
    void TearDown() override {
        cache->UseFrameClock(nullptr, nullptr);
        ServicesFixture::TearDown();
    }
    // One frame of `dt` scaled seconds (time scale 1) or of no scaled time (time scale 0).
    void Frame(float dt, float timeScale = 1) {
        now += dt * timeScale;
        timer.TickFrame(dt * timeScale, dt);
    }
    std::size_t Shown() const { return Messages(*host).size(); }
};
} // namespace

TEST_F(Interstitials, ADelayedInterstitialShowsAfterItsScaledDelay) {
    auto handle = cache->ShowInter(IntersSceneName::Win, 0.5f);
    Frame(0.25f);
    Frame(0.2f, 0); // paused: the wait stands still
    Frame(0.2f);
    EXPECT_EQ(Shown(), 0u);
    now = 7;
    Frame(0.05f);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{3, ""}}));
    EXPECT_FLOAT_EQ(cache->LastInterShowTime, 7.05f);
    Frame(1);
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(Interstitials, AClearedHandleShowsNothingAndNoDelayShowsAtOnce) {
    auto handle = cache->ShowInter(IntersSceneName::Pause, 1);
    handle->ClearAction();
    Frame(2);
    EXPECT_EQ(Shown(), 0u);
    cache->ShowInter(IntersSceneName::Home, 0);
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(Interstitials, NothingIsShownWhenNoneIsReadyOrTheSwitchIsOff) {
    host->SetBool(HostProtocol::GET_INTERS_FLAG, false);
    cache->LastInterShowTime = -1;
    cache->ShowInter(IntersSceneName::Moto, 0);
    EXPECT_EQ(cache->LastInterShowTime, -1);
    host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    AppConfig::SDK_ON = false;
    Rebuild();
    host->ClearCalls();
    cache->ShowInter(IntersSceneName::Moto, 0.1f);
    Frame(1);
    EXPECT_TRUE(host->Calls().empty());
}

TEST_F(Interstitials, ASuccessfulRewardedVideoResetsTheTime) {
    host->SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    now = 12.5f;
    VelkSdk::Instance()->ShowVideo(VideoSceneName::GetCoins, nullptr, nullptr);
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_FLOAT_EQ(cache->LastInterShowTime, 12.5f);
}
