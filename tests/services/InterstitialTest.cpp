/*
 * Checks that OperationCacheData shows interstitials after a delay and keeps the time of the last
 * one. Time advances through Frame() alone, so the delays are exact and no test waits in real
 * time.
 */
#include "ServicesFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/OperationCacheData.h"

using namespace game;
using svctest::Message;
using svctest::Messages;

namespace {
struct Interstitials : svctest::ServicesFixture {
    engine::Ref<OperationCacheData> cache;
    void SetUp() override {
        ServicesFixture::SetUp();
        // Must follow the base SetUp, which clears the reward event and would otherwise wipe this
        // instance's subscription.
        cache = OperationCacheData::Instance();
        host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    }
    // One frame of `dt` seconds on the virtual clock at the given time scale.
    static void Frame(float dt, float timeScale = 1) {
        engine::Time::set_timeScale(timeScale);
        engine::Player::Step(dt);
    }
    // Counts all messages, so it equals the interstitials shown as long as the test sends nothing
    // else.
    std::size_t Shown() const { return Messages(*host).size(); }
};
} // namespace

TEST_F(Interstitials, ADelayedInterstitialShowsAfterItsScaledDelay) {
    auto handle = cache->ShowInter(IntersSceneName::Win, 0.5f);
    Frame(0.25f);
    Frame(0.25f, 0); // paused: the wait stands still
    // Scaled time is now 0.25 + 0 + 0.125 = 0.375, still short of 0.5; the next frame reaches it
    // exactly.
    Frame(0.125f);
    EXPECT_EQ(Shown(), 0u);
    Frame(0.125f);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{3, ""}}));
    EXPECT_TRUE(handle->IsComplete);
    EXPECT_FLOAT_EQ(cache->LastInterShowTime, 0.5f); // scaled time: the paused frame does not count
    // A finished wait must not fire a second time.
    Frame(1);
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(Interstitials, AClearedHandleShowsNothingAndNoDelayShowsAtOnce) {
    auto handle = cache->ShowInter(IntersSceneName::Pause, 1);
    Frame(0.5f);
    handle->ClearAction();
    Frame(1);
    EXPECT_EQ(Shown(), 0u);
    cache->ShowInter(IntersSceneName::Home, 0);
    // No frame has run since the call, so a zero delay shows within the call itself.
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(Interstitials, APendingDelaySurvivesASceneChange) {
    EXPECT_EQ(cache->name(), "OperationCacheData");
    cache->ShowInter(IntersSceneName::Lose, 0.25f);
    engine::SceneManager::ReplaceScene("Main");
    Frame(0.25f);
    EXPECT_TRUE(cache);
    EXPECT_EQ(Shown(), 1u);
}

TEST_F(Interstitials, NothingIsShownWhenNoneIsReadyOrTheSwitchIsOff) {
    host->SetBool(HostProtocol::GET_INTERS_FLAG, false);
    // The clock does not go below zero, so -1 surviving proves that no show time was written.
    cache->LastInterShowTime = -1;
    cache->ShowInter(IntersSceneName::Moto, 0);
    EXPECT_EQ(cache->LastInterShowTime, -1);
    host->SetBool(HostProtocol::GET_INTERS_FLAG, true);
    AppConfig::SDK_ON = false;
    Rebuild();
    // Drops the flag request made by the declined show above, so the check below covers the
    // switched-off part alone.
    host->ClearCalls();
    cache->ShowInter(IntersSceneName::Moto, 0.125f);
    Frame(1);
    EXPECT_TRUE(host->Calls().empty());
    EXPECT_EQ(cache->LastInterShowTime, -1);
}

TEST_F(Interstitials, ASuccessfulRewardedVideoResetsTheTime) {
    host->SetBool(HostProtocol::GET_VIDEO_FLAG, true);
    EXPECT_EQ(cache->LastInterShowTime, 0); // set on creation
    Frame(12.5f);
    VelkSdk::Instance()->ShowVideo(VideoSceneName::GetCoins, nullptr, nullptr);
    HostSends(R"({"type":7,"msg":"1"})");
    EXPECT_FLOAT_EQ(cache->LastInterShowTime, 12.5f);
    // A second instance (after the first is gone) subscribes once and the first no longer hears.
    engine::Object::DestroyImmediate(cache->gameObject());
    auto next = OperationCacheData::Instance();
    Frame(1);
    VelkSdk::Instance()->ShowVideo(VideoSceneName::GetCoins, nullptr, nullptr);
    HostSends(R"({"type":7,"msg":"1"})");
    // The clock stood at 12.5 and one more second has passed.
    EXPECT_FLOAT_EQ(next->LastInterShowTime, 13.5f);
    // The destroyed instance took its listener with it, leaving the new one's.
    EXPECT_EQ(VelkSdk::OnVideoRewardSuccessEvent().Count(), 1u);
}
