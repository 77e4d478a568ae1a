#pragma once
#include <cstdint>

namespace game {

// Distribution channels; the channel selects the platform adapter.
enum class ApplicationChannel : int32_t { Tevo = 1, Google = 2 };

// The application's configuration.
class AppConfig {
public:
    static constexpr ApplicationChannel CHANNEL = ApplicationChannel::Tevo;
    // Platform services on; with false the platform facade runs without a host.
    static inline bool SDK_ON = true;
    // Frame rate requested at start.
    static inline int32_t TARGET_FRAME = 60;
    // The cross-promotion list is off.
    static constexpr bool GAME_RECOMMEND_ON = false;
};

} // namespace game
