#pragma once
// One song of the online song list and the places its cover, audio and level file come from.
#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class MusicUnlockType : int32_t { Coin = 0, Ad = 1, None = 2 };

enum class AddressType : int32_t { Http = 0, Local = 1 };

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

// Where one song's cover comes from.
class CoverInfo {
public:
    static constexpr const char* FOLDER_CACHE_COVER = "_cachecover";

    CoverInfo() = default;
    // A coverFile beginning with "https://" is downloaded and cached; anything else (a plain
    // http address included) is a packaged-asset address.
    explicit CoverInfo(const MusicInfo& info);

    game::AddressType AddressType = game::AddressType::Local;
    std::string AddressablePath;
    std::string CachePath;
    std::string HttpPath;
    const std::string& MusicId() const { return musicId_; }

private:
    std::string musicId_;
};

// Where one song's audio comes from.
class MusicClipInfo {
public:
    // The audio cache folder (the constant keeps the name it shares with the cover class).
    static constexpr const char* FOLDER_CACHE_COVER = "_music";

    MusicClipInfo() = default;
    // A musicFile whose file name is a packaged song (table localClip) is Local; anything else is
    // downloaded and cached. Throws when ex_listen is not a number.
    explicit MusicClipInfo(const MusicInfo& info);

    game::AddressType AddressType = game::AddressType::Http;
    std::string MusicId;
    std::string HttpPath;
    std::string CachePath;
    std::string AddressablePath;
    float ListenTimeOffset = 0;
};

class MusicInfoExtension {
public:
    // <level folder>/<base name of json_jzcc's last segment>.json, or none when json_jzcc is
    // absent (or the design tables cannot give the folder).
    static std::optional<std::string> GetMusicJsonUrl(const MusicInfo& info);
    static bool MusicJsonUrlIsValid(const MusicInfo& info);
};

// The last segment of a text split at '/' (the whole text when it holds none).
std::string LastUrlSegment(const std::string& url);

// The name of a cache file for a download address: the address's last segment with every
// character outside [A-Za-z0-9._-] replaced, runs of dots made one and leading dots dropped ("file" when nothing is
// left), followed by a hash of the whole address before the extension, so that two addresses
// ending in the same segment never share a file and no name can leave its folder.
std::string CacheFileName(const std::string& url);

} // namespace game
