#pragma once
// One record of the online song list: its id, how it is unlocked, and where its cover, audio
// and level file come from. The save reads the id and the unlock rule.
#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class MusicUnlockType : int32_t { Coin = 0, Ad = 1, None = 2 };

// One record of the song list: 19 texts, filled by member name. A member missing from the record
// is empty; only the level-file path keeps "absent" apart from "empty", because the two give
// different level addresses.
struct MusicInfo {
    std::string musicId;
    std::string orderNumber;
    std::string musicName;
    std::string singerName;
    std::string coverFile;
    std::string style;
    std::string musicFile;
    std::string unlockType;
    std::string unlockCost;
    std::string ex_show;
    std::string ex_listen;
    std::string ex_tag1_genre;
    std::string ex_tag2_speed;
    std::string ex_tag3_scene;
    std::string ex_tag4_mood;
    std::string ex_tag5_language;
    std::string ex_ItemId;
    std::string ex_copyright;
    std::optional<std::string> json_jzcc;

    // "coin" gives Coin, "video" gives Ad (exact, case-sensitive), anything else None.
    MusicUnlockType UnlockType() const;
    // unlockCost as a decimal integer, parsed on every read; throws std::invalid_argument (or
    // std::out_of_range) for a text that is not one.
    int32_t UnlockCost() const;

    RR_JSON_FIELDS(s, v) {
        v("musicId", s.musicId);
        v("orderNumber", s.orderNumber);
        v("musicName", s.musicName);
        v("singerName", s.singerName);
        v("coverFile", s.coverFile);
        v("style", s.style);
        v("musicFile", s.musicFile);
        v("unlockType", s.unlockType);
        v("unlockCost", s.unlockCost);
        v("ex_show", s.ex_show);
        v("ex_listen", s.ex_listen);
        v("ex_tag1_genre", s.ex_tag1_genre);
        v("ex_tag2_speed", s.ex_tag2_speed);
        v("ex_tag3_scene", s.ex_tag3_scene);
        v("ex_tag4_mood", s.ex_tag4_mood);
        v("ex_tag5_language", s.ex_tag5_language);
        v("ex_ItemId", s.ex_ItemId);
        v("ex_copyright", s.ex_copyright);
        v("json_jzcc", s.json_jzcc);
    }
};

} // namespace game
