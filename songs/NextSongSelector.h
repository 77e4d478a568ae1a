#pragma once
#include "engine/core/GameObject.h"
#include "framework/core/Interfaces.h"
#include "songs/MusicInfo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// Picks the song to offer after a ride: the next song in catalogue order that was never won.
class NextSongSelector : public engine::Behaviour, public IBuildBind<std::vector<MusicInfo>> {
public:
    // The save's finish time of a song (0 or less: never won): by default the song's save record
    // (SaveData::FindMusicData); replaceable, and when emptied every song counts as never won.
    static int64_t SavedFinishTime(const std::string& musicId);
    static inline std::function<int64_t(const std::string& musicId)> FinishTimeOf = SavedFinishTime;

    std::vector<std::string> Songs;

    void OnBuildBindSuccess(std::vector<MusicInfo> songs) override;
    // The first never-won song after `musicId` in catalogue order, wrapping around (so the song
    // itself comes last; an absent or unknown id starts at the first song); a random song when
    // all were won; empty when the catalogue has no song.
    std::string GetNextSong(const std::string& musicId = "") const;

    // index modulo count in 0 .. count - 1, also for a negative index.
    static int32_t CalculateIndex(int32_t index, int32_t count);
    // Every song inserted, in input order, at a random position of the list built so far.
    static std::vector<MusicInfo> RandomSongList(const std::vector<MusicInfo>& songs);
};

} // namespace game
