#pragma once
// The song catalogue: the online song list, its visible songs in server order, indexed by id,
// with the cover and audio source of each.
#include "engine/core/Task.h"
#include "framework/core/MonoSingleton.h"
#include "songs/MusicInfo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BgmMusicPlayer;
class NextSongSelector;

// A song list after it has been parsed and checked, before it replaces the catalogue.
struct SongCatalogue {
    std::vector<MusicInfo> MusicInfos;               // the whole list, hidden songs included
    std::vector<MusicInfo> ValidMusic;               // visible songs, server order
    std::map<std::string, std::size_t> Index;        // id -> position in ValidMusic
    std::map<std::string, CoverInfo> Covers;
    std::map<std::string, MusicClipInfo> ClipInfos;
    std::vector<MusicClipInfo> ClipInfoList;         // catalogue order

    // Parses a song list. Text that is not a JSON array of song records throws. A visible song
    // that cannot be used (no id, an id already taken, a listen offset that is not a number, an
    // audio address without a file name, a coin price that is not an integer) is left out with
    // a log line.
    static SongCatalogue Parse(std::string_view text);
};

class MusicCenter : public MonoSingleton<MusicCenter> {
public:
    static constexpr const char* ClassName = "MusicCenter";

    // The song list's address and the level files' folder: row 1 of the design table netUrls,
    // read on every use.
    static std::string SongLibUrl();
    static std::string MusicJsonFolderUrl();

    std::optional<std::vector<MusicInfo>> MusicInfos;
    std::vector<MusicInfo> ValidMusic;
    engine::Ref<BgmMusicPlayer> MusicPlayer;
    engine::Ref<game::NextSongSelector> NextSongSelector;

    // Downloads the song list once. After a success a later call completes at once and calls
    // nothing. Each other call reports exactly one of success and fail: a failed download passes
    // its result code, a list that cannot be used passes 4 and leaves the catalogue as it was,
    // so a later call downloads again. `after` runs last, whatever the outcome.
    engine::Task<> Initialize(std::function<void()> success = nullptr, std::function<void(int)> fail = nullptr,
                              std::function<void()> after = nullptr);

    // Throw engine::KeyNotFoundException for an id that is not a visible song.
    const MusicInfo& GetMusicInfo(const std::string& musicId) const;
    const CoverInfo& GetCoverInfo(const std::string& musicId) const;
    const MusicClipInfo& GetMusicClipInfo(const std::string& musicId) const;
    bool HasMusicInfo(const std::string& musicId) const { return _searchMusicInfoDictionary.count(musicId) != 0; }
    bool HasClipInfo(const std::string& musicId) const { return _clipInfos.count(musicId) != 0; }

    // Switches the preview player's release sweep on; the main scene calls it when it starts.
    void MainSceneMode();

    // Installs a checked list (the last step of Initialize).
    void Commit(SongCatalogue catalogue);

protected:
    void Init() override;

private:
    static engine::Task<> InitializeTask(engine::Ref<MusicCenter> self, std::function<void()> success,
                                         std::function<void(int)> fail, std::function<void()> after);
    std::map<std::string, std::size_t> _searchMusicInfoDictionary;
    std::map<std::string, CoverInfo> _covers;
    std::map<std::string, MusicClipInfo> _clipInfos;
};

} // namespace game
