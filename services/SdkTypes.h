#pragma once
#include <cstdint>

namespace game {

enum class BannerType : std::int32_t { Bottom = 0, Top = 1 };
enum class SdkChannel : std::int32_t { Unknown = 0, Tevo = 1, Google = 2, IOS = 3 };

// Where an interstitial is asked for (accepted, never passed to the host).
enum class IntersSceneName : std::int32_t {
    Unknown = 0, Home = 1, Moto = 2, MusicList = 3, Win = 4, Lose = 5, Career = 6, Setting = 7, Pause = 8, GetCoin = 9,
};
// Where a rewarded video is asked for (accepted, never passed to the host).
enum class VideoSceneName : std::int32_t { Home = 0, MusicList = 1, Win = 2, Lose = 3, Revive = 4, GetCoins = 5 };

// Store-channel ids reported by the host.
struct TevoSdkChannelName {
    static constexpr const char* XIAO_MI = "1005";
    static constexpr const char* OPPO = "1007";
    static constexpr const char* VIVO = "1008";
    static constexpr const char* OTHER = "1238";
    static constexpr const char* HUA_WEI = "1012";
    static constexpr const char* HUA_WEI_FOREIGN = "1182";
};

} // namespace game
