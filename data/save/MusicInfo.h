#pragma once
// One catalogue song, as far as the save needs it: its id and how it is unlocked.
#include <cstdint>
#include <string>

namespace game {

enum class MusicUnlockType : int32_t { Coin = 0, Ad = 1, None = 2 };

struct MusicInfo {
    std::string musicId;
    std::string unlockType;
    std::string unlockCost;

    // "coin" gives Coin, "video" gives Ad (both exact), anything else None.
    MusicUnlockType UnlockType() const;
    // unlockCost as a decimal integer, parsed on every read; throws std::invalid_argument when
    // the text is not one.
    int32_t UnlockCost() const;
};

} // namespace game
