/*
 * Works out where a song's cover, audio and level file come from. The CoverInfo and MusicClipInfo
 * constructors choose between a packaged asset and a download, and fill in only the paths for that
 * choice. Downloads get a cache path whose file name depends on the address alone, so the same
 * address leads to the same file in every run.
 */
#include "songs/MusicInfo.h"

#include "data/tables/TableTool.h"
#include "engine/core/Application.h"
#include "framework/core/StringExtension.h"
#include "songs/MusicCenter.h"

#include <cstdio>

namespace game {

std::string LastUrlSegment(const std::string& url) {
    auto slash = url.find_last_of('/');
    // An address ending in a slash gives an empty text, which the song list check relies on to
    // reject it.
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// For example, "a/My Song.mp3?v=2" is cut to "My Song.mp3", becomes "My_Song.mp3" and ends as
// "My_Song-", 16 hex digits and ".mp3". The query is dropped from the name but still counts in the
// hash.
std::string CacheFileName(const std::string& url) {
    std::string segment = LastUrlSegment(url);
    // Drop a query or fragment: they are not part of the file's name.
    segment = segment.substr(0, segment.find_first_of("?#"));
    std::string name;
    for (char c : segment) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        char out = plain ? c : '_';
        if (out == '.' && !name.empty() && name.back() == '.') continue;  // no ".." anywhere
        name += out;
    }
    name.erase(0, name.find_first_not_of('.'));
    // Cuts from the front so that the extension survives. The cut can leave a dot in first place,
    // hence the second strip below.
    if (name.size() > 96) name.erase(0, name.size() - 96);
    name.erase(0, name.find_first_not_of('.'));
    if (name.empty()) name = "file";

    // FNV-1a over the whole address: stable across runs and builds.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));

    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return name + "-" + hex;
    return name.substr(0, dot) + "-" + hex + name.substr(dot);
}

namespace {
std::string CachePathFor(const char* folder, const std::string& url) {
    return engine::Application::persistentDataPath() + "/" + folder + "/" + CacheFileName(url);
}
} // namespace

CoverInfo::CoverInfo(const MusicInfo& info) : musicId_(info.musicId) {
    if (info.coverFile.rfind("https://", 0) == 0) {
        AddressType = game::AddressType::Http;
        HttpPath = info.coverFile;
        CachePath = CachePathFor(FOLDER_CACHE_COVER, info.coverFile);
    } else {
        AddressType = game::AddressType::Local;
        AddressablePath = info.coverFile;
    }
}

MusicClipInfo::MusicClipInfo(const MusicInfo& info) : MusicId(info.musicId) {
    // An ex_listen of "15000" becomes 15, the position the preview player passes to set_time.
    ListenTimeOffset = StringExtension::ToFloat(info.ex_listen) * 0.001f;
    std::string fileName = LastUrlSegment(info.musicFile);
    auto reader = TableTool::Reader();
    // Only the file name is compared, so the same name under a different folder or host also
    // selects the packaged clip.
    if (reader->Has("localClip", "name", fileName)) {
        AddressType = game::AddressType::Local;
        AddressablePath = reader->FindLocalClipByName(fileName)->loadPath;
    } else {
        AddressType = game::AddressType::Http;
        HttpPath = info.musicFile;
        CachePath = CachePathFor(FOLDER_CACHE_COVER, info.musicFile);
    }
}

std::optional<std::string> MusicInfoExtension::GetMusicJsonUrl(const MusicInfo& info) {
    if (!info.json_jzcc) return std::nullopt;
    try {
        std::string segment = LastUrlSegment(*info.json_jzcc);
        // Cuts at the first dot, not the last: "x/abc.v2.bin" gives "abc" and so "abc.json". A
        // segment without a dot is kept whole.
        std::string base = segment.substr(0, segment.find('.'));
        return MusicCenter::MusicJsonFolderUrl() + "/" + base + ".json";
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool MusicInfoExtension::MusicJsonUrlIsValid(const MusicInfo& info) {
    auto url = GetMusicJsonUrl(info);
    return url && url->find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

} // namespace game
