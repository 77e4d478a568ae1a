/*
 * Keeps one mark per screen for banners and one for native ads, and consults them when a screen
 * hides its ad. Hiding removes the ad first, then shows it again if another screen's mark is still
 * set.
 */
#include "services/SDKUtlis.h"

#include "services/VelkSdk.h"

#include <algorithm>

namespace game {
namespace {
template <typename K>
bool AnyMarked(const std::map<K, bool>& marks) {
    return std::any_of(marks.begin(), marks.end(), [](const auto& e) { return e.second; });
}
} // namespace

std::map<BannerScene, bool>& SDKUtlis::_bannerStates() {
    static std::map<BannerScene, bool> states;
    return states;
}

std::map<NativeScene, bool>& SDKUtlis::_nativeStates() {
    static std::map<NativeScene, bool> states;
    return states;
}

void SDKUtlis::ShowBanner(BannerScene scene) {
    _bannerStates()[scene] = true;
    VelkSdk::Instance()->ShowBanner(BannerType::Bottom);
}

void SDKUtlis::HideBanner(BannerScene scene) {
    // Cleared before the check below. With Game and Pause marked, hiding Pause leaves Game true,
    // so the banner returns.
    _bannerStates()[scene] = false;
    auto sdk = VelkSdk::Instance();
    sdk->HideBanner();
    if (AnyMarked(_bannerStates())) sdk->ShowBanner(BannerType::Bottom);
}

bool SDKUtlis::ShowNative(NativeScene scene) {
    _nativeStates()[scene] = true;
    auto sdk = VelkSdk::Instance();
    // The mark stays set even when false is returned, so a later HideNative from another screen
    // can show the ad.
    if (!sdk->HasBigNative()) return false;
    sdk->ShowBigNative();
    return true;
}

void SDKUtlis::HideNative(NativeScene scene) {
    _nativeStates()[scene] = false;
    auto sdk = VelkSdk::Instance();
    sdk->HideBigNative();
    if (AnyMarked(_nativeStates()) && sdk->HasBigNative()) sdk->ShowBigNative();
}

} // namespace game
