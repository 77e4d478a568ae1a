/*
 * Changes the player's progress in the single in-memory record that SaveDataTool holds. Access
 * goes through Data(), so the first call loads or creates the save. A new coin, exp or driven-bike
 * value is stored first, then its event is raised, and the file is written last if the save flag
 * is set. With the flag off, a change stays in memory until a later Save, which writes the whole
 * record.
 */
#include "data/save/SaveData.h"

#include "data/save/CustomUtlis.h"
#include "data/tables/TableExtension.h"
#include "data/tables/TableTool.h"
#include "framework/core/StaticUtlis.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace game {

namespace {
// The index must be 0 to 4, one slot per accessor below, and is not checked. The array is built on
// first use, so handlers can subscribe even during static initialization.
engine::Event<>& NewEvent(int which) {
    static engine::Event<> events[5];
    return events[which];
}

// A balance of 100 changed by -250 gives -150 and is stored as 0; 2147483647 changed by 1 stays
// 2147483647.
int32_t Clamped(int32_t current, int32_t delta) {
    int64_t sum = static_cast<int64_t>(current) + delta;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// The coin change that pays a price: its negation, clamped to 32 bits (a price of INT32_MIN
// cannot be negated in 32 bits).
int32_t Payment(int32_t price) {
    // A price of 30 gives -30, and a negative price adds coins. INT32_MIN negates to 2147483648,
    // which is cut to 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(-static_cast<int64_t>(price), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void WriteIf(bool save) {
    if (save) SaveDataTool::Save();
}
} // namespace

engine::Event<>& SaveData::OnCoinValueChanged() { return NewEvent(0); }
engine::Event<>& SaveData::OnExpChanged() { return NewEvent(1); }
engine::Event<>& SaveData::OnDriveMotoChanged() { return NewEvent(2); }
engine::Event<>& SaveData::OnCareerAwardStateChanged() { return NewEvent(3); }
engine::Event<>& SaveData::OnLoginDayChanged() { return NewEvent(4); }

int32_t SaveData::Coin() { return Data().Coin; }
int32_t SaveData::Exp() { return Data().Exp; }
int32_t SaveData::DriveMotoId() { return Data().DriveMotoId; }

void SaveData::SetCoin(int32_t value) {
    if (Data().Coin == value) return;
    // Stored before the event is raised, so a handler that calls Coin() reads the new balance.
    Data().Coin = value;
    OnCoinValueChanged().Invoke();
}

void SaveData::SetExp(int32_t value) {
    if (Data().Exp == value) return;
    Data().Exp = value;
    OnExpChanged().Invoke();
}

void SaveData::SetDriveMotoId(int32_t value) {
    if (Data().DriveMotoId == value) return;
    Data().DriveMotoId = value;
    OnDriveMotoChanged().Invoke();
}

int32_t SaveData::GetPlayerLv() { return CustomUtlis::CalculatePlayerLv(Data().Exp); }

// The reference points into the held record's entry vector. It dangles once UpdateMusicData adds
// songs and the vector reallocates, or once the record is released.
MusicData& SaveData::FindMusicData(const std::string& musicId) { return Data().MusicData.at(musicId); }
MotoData& SaveData::FindMotoData(int32_t motoId) { return Data().MotoData.at(motoId); }
LvAwardData& SaveData::FindAwardData(int32_t lvAwardId) { return Data().AwardData.at(lvAwardId); }

// The pointers are not owned: they point into the record's award map, so writing through one
// changes the save data.
std::vector<LvAwardData*> SaveData::GetLvAwardData() {
    std::vector<LvAwardData*> list;
    for (auto& [id, award] : Data().AwardData) list.push_back(&award);
    return list;
}

void SaveData::ModifyCoin(int32_t value, bool save) {
    SetCoin(Clamped(Data().Coin, value));
    WriteIf(save);
}

void SaveData::ModifyExp(int32_t value, bool save) {
    SetExp(Clamped(Data().Exp, value));
    WriteIf(save);
}

void SaveData::DriveMoto(int32_t motoId, bool save) {
    SetDriveMotoId(motoId);
    WriteIf(save);
}

void SaveData::UnlockMoto(int32_t motoId, bool save) {
    FindMotoData(motoId).IsUnlock = true;
    WriteIf(save);
}

void SaveData::BuyMoto(int32_t motoId, bool save) {
    auto row = TableTool::Reader()->FindMotoById(motoId);
    FindMotoData(motoId); // an unknown bike changes nothing
    ModifyCoin(Payment(row->unlockArg), true);
    UnlockMoto(motoId, save);
}

void SaveData::UnlockSong(const std::string& musicId, bool save) {
    FindMusicData(musicId).IsUnlock = true;
    WriteIf(save);
}

void SaveData::BySong(const MusicInfo& info, bool save) {
    // The price is parsed before anything changes, so a text that is not a number throws with the
    // coins and the song untouched.
    int32_t cost = info.UnlockCost();
    FindMusicData(info.musicId); // an unknown song changes nothing
    ModifyCoin(Payment(cost), true);
    UnlockSong(info.musicId, false);
    WriteIf(save);
}

void SaveData::ChangeLikeState(const std::string& musicId, bool save) {
    auto& m = FindMusicData(musicId);
    m.IsLike = !m.IsLike;
    WriteIf(save);
}

bool SaveData::ReceiveCareerAward(int32_t lv, bool save) {
    auto& award = FindAwardData(lv);
    if (award.IsReceive) return false;
    auto row = TableTool::Reader()->FindLvAwardById(award.LvAwardId);
    // A row without a bonus type takes the enum's zero value and goes through the same tests as
    // the others.
    auto type = row->_bonusType ? row->_bonusType->_Enum : EnumBonusType{};
    if (type == EnumBonusType::Coin) {
        ModifyCoin(TableExtension::GetCoin(*row), save);
    } else if (type == EnumBonusType::Moto) {
        UnlockMoto(TableExtension::GetMotoInfo(*row)->id, save);
    } else {
        // Thrown before IsReceive is set, so an award of another type stays unreceived.
        throw std::out_of_range("Specified argument was out of the range of valid values.");
    }
    award.IsReceive = true;
    OnCareerAwardStateChanged().Invoke();
    WriteIf(save);
    return true;
}

bool SaveData::SettleWinMusicData(const std::string& musicId, int32_t score, float tpRatio, bool save) {
    auto& m = FindMusicData(musicId);
    // Compared before the score is raised, since afterwards it could not be true. A tie is no
    // record: with 900 stored, 900 gives false and 901 gives true.
    bool record = score > m.Score;
    // Stops counting at INT32_MAX, because one more increment would be signed overflow.
    if (m.FinishTime < std::numeric_limits<int32_t>::max()) m.FinishTime += 1;
    m.Score = std::max(m.Score, score);
    // The stored ratio is the first argument, so a NaN ratio compares false and the old value
    // stays.
    m.TpRatio = std::max(m.TpRatio, tpRatio);
    WriteIf(save);
    return record;
}

// A failed run can still raise the best score, but it leaves FinishTime and TpRatio as they were.
bool SaveData::SettleFailMusicData(const std::string& musicId, int32_t score, bool save) {
    auto& m = FindMusicData(musicId);
    bool record = score > m.Score;
    m.Score = std::max(m.Score, score);
    WriteIf(save);
    return record;
}

void SaveData::UpdateMusicData(const std::vector<MusicInfo>& infos) {
    auto& data = Data();
    // Only unknown ids are added, so existing scores and unlocks survive a new list, and songs
    // gone from the list keep their records. For an id listed twice, the first entry wins.
    for (const auto& info : infos)
        if (!data.MusicData.ContainsKey(info.musicId)) data.MusicData.Set(info.musicId, ::game::MusicData(info));
    Save();
}

void SaveData::TryUpgradeLoginToday(bool save) {
    auto& data = Data();
    const engine::DateTime now = SaveDataConfig::Clock()().ToLocalTime();
    bool sameDay = false;
    try {
        sameDay = StaticUtlis::IsSameDay(StaticUtlis::TimeStampToDateTime(data.LastLoginDayStamp), now);
    } catch (const std::out_of_range&) {
        // A stamp that names no date cannot be today: treat it as a new day so that saving
        // replaces it, instead of failing on every call.
    }
    if (sameDay) return;
    // Raised before the stamp moves, so handlers still see the previous login day in the record.
    // Without save the stamp stays old, and the next call raises the event again.
    OnLoginDayChanged().Invoke();
    if (save) {
        data.LastLoginDayStamp = TodayLocalMidnightStamp();
        Save();
    }
}

OrderedMap<int32_t, MotoData> SaveData::CreateMotoData() { return ::game::CreateMotoData(); }
OrderedMap<int32_t, LvAwardData> SaveData::CreateLvAwardData() { return ::game::CreateLvAwardData(); }

} // namespace game
