/*
 * Supplies the save's file paths, encryption settings, version registry and clock. The registry
 * and the clock are function-local statics returned by reference, so a replacement made through
 * one call is seen by later callers.
 */
#include "data/save/SaveDataConfig.h"

#include "engine/core/Application.h"
#include "framework/core/StaticUtlis.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

std::string SaveDataConfig::SaveDataFilePath() {
    return engine::Application::persistentDataPath() + "/" + SAVE_DATA_FILE_NAME;
}

std::string SaveDataConfig::VersionFilePath() {
    return engine::Application::persistentDataPath() + "/" + SAVE_DATA_VERSION_FILE;
}

std::string SaveDataConfig::AES_KEY() { return engine::PlayerPrefs::GetString(AES_KEY_PREF); }
std::string SaveDataConfig::AES_IV() { return engine::PlayerPrefs::GetString(AES_IV_PREF); }

// The map orders its keys by version number, and SaveDataUpgrade relies on that order to queue its
// steps.
std::map<SaveDataVersion, SaveDataBinder>& SaveDataConfig::VersionDictionary() {
    static std::map<SaveDataVersion, SaveDataBinder> versions{
        {SaveDataVersion::Version10, {[] { return std::shared_ptr<ISaveData>(std::make_shared<SaveDataV10>()); }}},
        {SaveDataVersion::Version11, {[] { return std::shared_ptr<ISaveData>(std::make_shared<SaveDataV11>()); }}},
    };
    return versions;
}

std::function<engine::DateTime()>& SaveDataConfig::Clock() {
    static std::function<engine::DateTime()> clock = [] { return engine::DateTime::UtcNow(); };
    return clock;
}

int64_t UnixSecondsNow() { return StaticUtlis::DateTimeToTimeStamp(SaveDataConfig::Clock()()); }

int64_t TodayLocalMidnightStamp() {
    // Converted to local time before the time of day is cut off. At UTC+8, 02:00 local is 18:00
    // UTC on the previous day, so cutting first would pick the wrong date.
    return StaticUtlis::DateTimeToTimeStamp(SaveDataConfig::Clock()().ToLocalTime().Date());
}

} // namespace game
