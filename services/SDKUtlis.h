#pragma once
#include <cstdint>
#include <map>

namespace game {

enum class BannerScene : std::int32_t {
    Game = 0, GetCoin = 1, GetMoto = 2, LoadingLevel = 3, LoadingTips = 4, NetError = 5, NoAd = 6, Pause = 7,
    Revival = 8, Setting = 9, WinFail = 10,
};
enum class NativeScene : std::int32_t { GetCoin = 0, GetMoto = 1, Pause = 2, Revival = 3, Setting = 4, WinFail = 5 };

// Remembers per screen whether it wants the bottom banner or the large native ad, so that one
// screen hiding its ad does not take it from another screen still open. Marks are flags, not counts.
class SDKUtlis {
public:
    static void ShowBanner(BannerScene scene);
    static void HideBanner(BannerScene scene);
    static bool ShowNative(NativeScene scene);
    static void HideNative(NativeScene scene);

    static std::map<BannerScene, bool>& _bannerStates();
    static std::map<NativeScene, bool>& _nativeStates();
};

} // namespace game
