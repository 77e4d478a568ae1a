#include "data/save/SaveDataConfig.h"

#include "engine/core/Application.h"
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

namespace {
int64_t UnixSeconds(const engine::DateTime& utc) {
    int64_t ticks = utc.Ticks() - engine::DateTime::UnixEpochTicks;
    int64_t seconds = ticks / engine::DateTime::TicksPerSecond;
    if (ticks % engine::DateTime::TicksPerSecond < 0) --seconds;
    return seconds;
}
} // namespace

int64_t UnixSecondsNow() { return UnixSeconds(SaveDataConfig::Clock()().ToUniversalTime()); }

int64_t TodayLocalMidnightStamp() {
    engine::DateTime local = SaveDataConfig::Clock()().ToLocalTime();
    return UnixSeconds(local.Date().ToUniversalTime());
}

} // namespace game
