/*
 * Builds the save's records from the song list and the game tables, and fills in a new save's
 * defaults. InitData uses the two map builders below, so the table rows decide which bikes and
 * awards a new save contains.
 */
#include "data/save/SaveRecords.h"

#include "data/config/GameConfig.h"
#include "data/save/SaveDataConfig.h"
#include "data/tables/TableTool.h"
#include "framework/core/StringExtension.h"

#include <charconv>
#include <stdexcept>

namespace game {

std::string ToString(SaveDataVersion version) {
    switch (version) {
    case SaveDataVersion::Version10: return "Version10";
    case SaveDataVersion::Version11: return "Version11";
    }
    return std::to_string(static_cast<int32_t>(version));
}

MusicUnlockType MusicInfo::UnlockType() const {
    if (unlockType == "coin") return MusicUnlockType::Coin;
    if (unlockType == "video") return MusicUnlockType::Ad;
    return MusicUnlockType::None;
}

int32_t MusicInfo::UnlockCost() const { return StringExtension::ToInt(unlockCost); }

MusicData::MusicData(const MusicInfo& info) : MusicId(info.musicId) {
    auto type = info.UnlockType();
    // The cost is parsed only for coin songs, so a song of another type may have an empty or
    // non-numeric cost without throwing.
    IsUnlock = type == MusicUnlockType::None || (type == MusicUnlockType::Coin && info.UnlockCost() <= 0);
}

OrderedMap<int32_t, MotoData> CreateMotoData() {
    OrderedMap<int32_t, MotoData> map;
    // Set replaces on an equal id, so a repeated row id still gives one record.
    for (const auto& row : TableTool::Tables()->moto.Data) map.Set(row->id, MotoData{row->id, false});
    return map;
}

OrderedMap<int32_t, LvAwardData> CreateLvAwardData() {
    OrderedMap<int32_t, LvAwardData> map;
    for (const auto& row : TableTool::Tables()->lvAward.Data) map.Set(row->id, LvAwardData{row->id, false});
    return map;
}

void SaveDataV10::InitData() {
    Coin = 0;
    MotoData = CreateMotoData();
    DriveMotoId = GameConfig::DEFAULT_UNLOCK_MOTO_ID;
    // Needs the map built above. It throws KeyNotFoundException if the bike table has no row for
    // the default id.
    MotoData.at(GameConfig::DEFAULT_UNLOCK_MOTO_ID).IsUnlock = true;
    AwardData = CreateLvAwardData();
    Exp = 0;
    LastLoginDayStamp = TodayLocalMidnightStamp();
}

VersionInfo::VersionInfo(SaveDataVersion version) : Version(version), BuildTimeStamp(UnixSecondsNow()) {}

// Both values are integers, so the text can be joined by hand with no escaping.
std::string VersionInfo::ToJson() const {
    return "{\"Version\":" + std::to_string(static_cast<int32_t>(Version)) +
           ",\"BuildTimeStamp\":" + std::to_string(BuildTimeStamp) + "}";
}

} // namespace game
