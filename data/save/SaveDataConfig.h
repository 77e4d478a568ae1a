#pragma once
// Where and how the save is kept.
#include "data/save/SaveRecords.h"
#include "engine/core/DateTime.h"

#include <functional>
#include <map>
#include <string>

namespace game {

// One registered save version: makes a new record of its class.
struct SaveDataBinder {
    std::function<std::shared_ptr<ISaveData>()> SaveDataClass;
};

class SaveDataConfig {
public:
    static constexpr const char* SAVE_DATA_FILE_NAME = "SAVE_DATA.DAT";
    static constexpr const char* SAVE_DATA_VERSION_FILE = "VERSION.DAT";
    static constexpr SaveDataVersion TargetVersion = SaveDataVersion::Version10;
    static constexpr bool UseAesEncrypt = false;
    static constexpr bool SHOW_LOG = true;
    // The library the save's classes belong to in the binary stream.
    static constexpr const char* LIBRARY_NAME = "RhythmRider, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string SaveDataFilePath();
    static std::string VersionFilePath();
    static std::map<SaveDataVersion, SaveDataBinder>& VersionDictionary();

    // The clock the save reads (UTC now); tests replace it.
    static std::function<engine::DateTime()>& Clock();
};

// Unix seconds of now, and of the local midnight that began today.
int64_t UnixSecondsNow();
int64_t TodayLocalMidnightStamp();

} // namespace game
