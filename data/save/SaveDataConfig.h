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
    // The key (Base64 of 32 bytes) and IV (Base64 of 16 bytes) for encrypting the save, which is
    // switched off. They are settings in the preference store, never part of the program; empty
    // when not set.
    static constexpr const char* AES_KEY_PREF = "SAVE_DATA_AES_KEY";
    static constexpr const char* AES_IV_PREF = "SAVE_DATA_AES_IV";
    static std::string AES_KEY();
    static std::string AES_IV();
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
