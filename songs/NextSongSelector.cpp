/*
 * Holds the catalogue's song ids in the order OnBuildBindSuccess delivered them; until that has
 * run, GetNextSong has nothing to choose from. GetNextSong asks FinishTimeOf about each candidate
 * during the call, so its answer follows the save of that moment. The two static helpers use none
 * of this state.
 */
#include "songs/NextSongSelector.h"

#include "data/save/SaveData.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace game {

int64_t NextSongSelector::SavedFinishTime(const std::string& musicId) { return SaveData::FindMusicData(musicId).FinishTime; }

void NextSongSelector::OnBuildBindSuccess(std::vector<MusicInfo> songs) {
    Songs.clear();
    Songs.reserve(songs.size());
    for (const auto& s : songs) Songs.push_back(s.musicId);
}

std::string NextSongSelector::GetNextSong(const std::string& musicId) const {
    const int32_t count = static_cast<int32_t>(Songs.size());
    if (count == 0) return {};
    auto it = std::find(Songs.begin(), Songs.end(), musicId);
    // With songs A, B, C and B given, start is 2 and the loop tries C, A, B. With C given, start
    // is 3 and the modulo wraps it to A.
    const int32_t start = it == Songs.end() ? 0 : static_cast<int32_t>(it - Songs.begin()) + 1;
    for (int32_t k = 0; k < count; ++k) {
        const std::string& candidate = Songs[static_cast<std::size_t>((start + k) % count)];
        const int64_t finish = FinishTimeOf ? FinishTimeOf(candidate) : 0;
        if (finish <= 0) return candidate;
    }
    return Songs[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

int32_t NextSongSelector::CalculateIndex(int32_t index, int32_t count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of the dividend: -1 % 4 is -1, which the next line turns into
    // 3.
    int32_t r = index % count;
    return r < 0 ? r + count : r;
}

std::vector<MusicInfo> NextSongSelector::RandomSongList(const std::vector<MusicInfo>& songs) {
    std::vector<MusicInfo> out;
    out.reserve(songs.size());
    for (const auto& s : songs) {
        int32_t at = engine::Random::Range(0, static_cast<int32_t>(out.size()));
        out.insert(out.begin() + at, s);
    }
    return out;
}

} // namespace game
