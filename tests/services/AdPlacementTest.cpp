/*
 * Checks how SDKUtlis turns per-scene marks into host messages, compared as number and text pairs.
 * Showing sets a scene's mark and hiding clears it; a hide is sent first and followed by a new
 * show if another scene is still marked. Banners use 4 to show and 14 to hide, native ads 19 and
 * 16. ClearCalls runs before a step so that only its own messages are compared.
 */
#include "ServicesFixture.h"

using namespace game;
using svctest::Message;
using svctest::Messages;

namespace {
using AdPlacement = svctest::ServicesFixture;
}

TEST_F(AdPlacement, ABannerStaysUpWhileAnyScreenStillWantsIt) {
    VelkSdk::Instance();
    SDKUtlis::ShowBanner(BannerScene::Pause);
    SDKUtlis::ShowBanner(BannerScene::Setting);
    SDKUtlis::ShowBanner(BannerScene::Setting); // a mark, not a count
    host->ClearCalls();
    SDKUtlis::HideBanner(BannerScene::Setting);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{14, ""}, {4, "0"}})); // hidden and asked for again
    host->ClearCalls();
    SDKUtlis::HideBanner(BannerScene::Pause);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{14, ""}}));
    EXPECT_EQ(SDKUtlis::_bannerStates().size(), 2u); // entries stay, set to false
}

TEST_F(AdPlacement, ANativeAdMarkStaysWhenNoAdIsReady) {
    VelkSdk::Instance();
    EXPECT_FALSE(SDKUtlis::ShowNative(NativeScene::Revival));
    EXPECT_TRUE(Messages(*host).empty());
    host->SetBool(HostProtocol::GET_BIG_NATIVE_FLAG, true);
    EXPECT_TRUE(SDKUtlis::ShowNative(NativeScene::WinFail));
    host->ClearCalls();
    SDKUtlis::HideNative(NativeScene::WinFail); // Revival is still marked and an ad is ready
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{16, ""}, {19, ""}}));
    host->ClearCalls();
    SDKUtlis::HideNative(NativeScene::Revival);
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{16, ""}}));
    host->SetBool(HostProtocol::GET_BIG_NATIVE_FLAG, false);
    // No ad is ready, so nothing is shown, but Pause is now marked. That leaves the hide below a
    // marked scene to consider.
    SDKUtlis::ShowNative(NativeScene::Pause);
    host->ClearCalls();
    SDKUtlis::HideNative(NativeScene::Setting); // marked, but none ready: only the hide
    EXPECT_EQ(Messages(*host), (std::vector<Message>{{16, ""}}));
}

TEST_F(AdPlacement, WithTheSwitchOffOnlyTheMarksChange) {
    // An ad is reported ready so that the false from ShowNative can only come from the switch.
    host->SetBool(HostProtocol::GET_BIG_NATIVE_FLAG, true);
    AppConfig::SDK_ON = false;
    Rebuild();
    SDKUtlis::ShowBanner(BannerScene::Game);
    SDKUtlis::HideBanner(BannerScene::NoAd);
    EXPECT_FALSE(SDKUtlis::ShowNative(NativeScene::GetCoin));
    SDKUtlis::HideNative(NativeScene::GetMoto);
    EXPECT_TRUE(host->Calls().empty());
    EXPECT_TRUE(SDKUtlis::_bannerStates()[BannerScene::Game]);
    EXPECT_TRUE(SDKUtlis::_nativeStates()[NativeScene::GetCoin]);
}
