#pragma once
// Where the cover, audio and level file of a song of the online song list come from.
#include "data/save/MusicInfo.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class AddressType : int32_t { Http = 0, Local = 1 };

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
