#pragma once
// The player's progress: reads, change events, and changes that write the save when asked.
#include "data/save/SaveDataTool.h"

#include <vector>

namespace game {

class SaveData : public SaveDataTool {
public:
    static engine::Event<>& OnCoinValueChanged();
    static engine::Event<>& OnExpChanged();
    static engine::Event<>& OnDriveMotoChanged();
    static engine::Event<>& OnCareerAwardStateChanged();
    static engine::Event<>& OnLoginDayChanged();

    static int32_t Coin();
    static int32_t Exp();
    static int32_t DriveMotoId();
    // Setters: an equal value does nothing; a new one is stored and its event raised. No write.
    static void SetCoin(int32_t value);
    static void SetExp(int32_t value);
    static void SetDriveMotoId(int32_t value);

    static int32_t GetPlayerLv();
    // Records by id; an id without a record throws engine::KeyNotFoundException.
    static ::game::MusicData& FindMusicData(const std::string& musicId);
    static ::game::MotoData& FindMotoData(int32_t motoId);
    static LvAwardData& FindAwardData(int32_t lvAwardId);
    static std::vector<LvAwardData*> GetLvAwardData();

    // Adds in 64 bits and clamps to 0..2147483647, so no sum wraps around.
    static void ModifyCoin(int32_t value, bool save);
    static void ModifyExp(int32_t value, bool save);
    static void DriveMoto(int32_t motoId, bool save);
    static void UnlockMoto(int32_t motoId, bool save);
    static void BuyMoto(int32_t motoId, bool save);
    static void UnlockSong(const std::string& musicId, bool save);
    static void BySong(const MusicInfo& info, bool save);
    static void ChangeLikeState(const std::string& musicId, bool save);
    static bool ReceiveCareerAward(int32_t lv, bool save);
    static bool SettleWinMusicData(const std::string& musicId, int32_t score, float tpRatio, bool save);
    static bool SettleFailMusicData(const std::string& musicId, int32_t score, bool save);
    static void UpdateMusicData(const std::vector<MusicInfo>& infos);
    static void TryUpgradeLoginToday(bool save);
    static OrderedMap<int32_t, ::game::MotoData> CreateMotoData();
    static OrderedMap<int32_t, LvAwardData> CreateLvAwardData();
};

} // namespace game
