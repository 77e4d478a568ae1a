#pragma once
// Loads, creates, upgrades and writes the player's save.
#include "data/save/SaveDataConfig.h"
#include "engine/core/Event.h"
#include "engine/serialization/Nrbf.h"

#include <deque>
#include <memory>
#include <string>

namespace game {

class SaveDataTool {
public:
    static engine::Event<>& BeforeSaveEvent();

    // Loads or creates the save when no record is held.
    static void Build();
    // Build, then the current record.
    static SaveDataV10& Data();
    // Raises BeforeSaveEvent, then writes the save file (not the version file).
    static void Save();
    static SaveDataVersion GetVersion();
    static bool HasData();
    static void DataSetNull();
    static bool HasInstance();
    static void Log(const std::string& text);

protected:
    static std::shared_ptr<SaveDataV10>& _data();

private:
    static void CheckConfig();
    static void Load();
    static void CreateNew();
    static engine::nrbf::Graph Read();
    static bool Write();
    static void WriteVersion();
    static void SaveWithVersion();
    static void MoveAside(const std::string& why);
};

class SaveDataUpgrade {
public:
    SaveDataUpgrade(SaveDataVersion current, std::any curVersionData);
    // Runs every queued version's record over the previous one; the last record is the result.
    std::any Upgrade();

private:
    std::deque<SaveDataVersion> _upgradeQueue;
    std::any _curVersionData;
};

} // namespace game
