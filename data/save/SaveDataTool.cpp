/*
 * Keeps one save record in memory and moves it between the save file, the version file and the
 * upgrade steps. Data() loads on demand: missing files lead to a new save, the target version is
 * read directly, an older one goes through SaveDataUpgrade, and a newer one is refused. Unreadable
 * files are moved aside and replaced by a new save. Later saves rewrite just the save file; the
 * version file is written after a creation or an upgrade.
 */
#include "data/save/SaveDataTool.h"

#include "data/save/DatFileTools.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace game {

namespace nrbf = engine::nrbf;

engine::Event<>& SaveDataTool::BeforeSaveEvent() {
    static engine::Event<> event;
    return event;
}

// A null pointer means no record is held, which is what makes Build load again.
std::shared_ptr<SaveDataV10>& SaveDataTool::_data() {
    static std::shared_ptr<SaveDataV10> data;
    return data;
}

void SaveDataTool::Build() {
    if (!_data()) Load();
}

SaveDataV10& SaveDataTool::Data() {
    Build();
    // Still null when an upgrade ended in a record that is not a SaveDataV10.
    if (!_data()) throw std::runtime_error("【存档】 no save record");
    return *_data();
}

void SaveDataTool::Save() {
    // Raised before the record is serialized, so changes that handlers make to it reach the file.
    BeforeSaveEvent().Invoke();
    Write();
}

SaveDataVersion SaveDataTool::GetVersion() {
    auto json = nlohmann::json::parse(engine::File::ReadAllText(SaveDataConfig::VersionFilePath()));
    // Raised as a JSON exception so that Load's handler treats it like a parse error and moves the
    // files aside.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the version file is not an object", nullptr);
    // An absent member keeps its empty default, as the engine's JSON reader gives it.
    return static_cast<SaveDataVersion>(json.value("Version", int32_t{0}));
}

// Both files are required. With just one of them present, Load creates a new save.
bool SaveDataTool::HasData() {
    return engine::File::Exists(SaveDataConfig::VersionFilePath()) &&
           engine::File::Exists(SaveDataConfig::SaveDataFilePath());
}

// Drops the record without writing it, so unsaved changes are lost and references from Data()
// dangle. The next Data() call loads from disk.
void SaveDataTool::DataSetNull() { _data().reset(); }

bool SaveDataTool::HasInstance() { return _data() != nullptr; }

void SaveDataTool::Log(const std::string& text) {
    if (SaveDataConfig::SHOW_LOG) engine::Log::Info(text);
}

void SaveDataTool::CheckConfig() {
    if (!SaveDataConfig::VersionDictionary().contains(SaveDataConfig::TargetVersion))
        throw std::runtime_error("存档 targetVersion:" + ToString(SaveDataConfig::TargetVersion) +
                                 "无效！未在SaveDataConfig中绑定！");
}

void SaveDataTool::CreateNew() {
    const std::string name = ToString(SaveDataConfig::TargetVersion);
    Log("【存档】   新建存档    version:    " + name + "  ...");
    auto data = std::make_shared<SaveDataV10>();
    data->InitData();
    // Installed before SaveWithVersion, because Write serializes whatever _data() holds.
    _data() = data;
    SaveWithVersion();
    Log("【存档】   新建存档    version:    " + name + "  完成！");
}

void SaveDataTool::Load() {
    CheckConfig();
    if (!HasData()) {
        CreateNew();
        return;
    }
    SaveDataVersion version;
    try {
        version = GetVersion();
    } catch (const nlohmann::json::exception& e) {
        MoveAside(std::string("version file unreadable: ") + e.what());
        return;
    }
    // This throw lies outside both try blocks, so a save from a newer version stays on disk
    // untouched instead of being moved aside.
    if (static_cast<int32_t>(version) > static_cast<int32_t>(SaveDataConfig::TargetVersion))
        throw std::runtime_error("存档   targetVersion:  " + ToString(SaveDataConfig::TargetVersion) +
                                 " < curVersion:   " + ToString(version) + " 无法进行存档降级！");
    // A damaged save (or one whose root is not the expected record) would otherwise fail every
    // start; it is kept aside for inspection and a new save takes its place.
    try {
        nrbf::Graph graph = Read();
        if (version == SaveDataConfig::TargetVersion) {
            _data() = std::make_shared<SaveDataV10>(DatFileTools::ToSaveDataV10(graph));
            return;
        }
        // The graph travels in a shared pointer, so the copies of the std::any made during the
        // upgrade share one graph.
        SaveDataUpgrade upgrade(version, std::make_shared<const nrbf::Graph>(std::move(graph)));
        std::any result = upgrade.Upgrade();
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. If
        // either cast fails, _data() stays null and SaveWithVersion writes nothing.
        if (auto* record = std::any_cast<std::shared_ptr<ISaveData>>(&result))
            _data() = std::dynamic_pointer_cast<SaveDataV10>(*record);
    } catch (const nrbf::FormatError& e) {
        MoveAside(std::string("save file unreadable: ") + e.what());
        return;
    }
    SaveWithVersion();
}

void SaveDataTool::MoveAside(const std::string& why) {
    Log("【存档】 " + why + "; moved to " + std::string(SaveDataConfig::SAVE_DATA_FILE_NAME) + ".bad, new save");
    // Both files move together, since the save is read according to its version number. The
    // error_code overloads do not throw, so a missing file does not stop the new save; an earlier
    // .bad file is replaced.
    for (const std::string& path : {SaveDataConfig::SaveDataFilePath(), SaveDataConfig::VersionFilePath()}) {
        std::error_code ec;
        std::filesystem::rename(path, path + ".bad", ec);
        if (ec) std::filesystem::remove(path, ec);
    }
    CreateNew();
}

nrbf::Graph SaveDataTool::Read() {
    return DatFileTools::Bytes2Object(DatFileTools::ReadFormDat(SaveDataConfig::SaveDataFilePath()));
}

bool SaveDataTool::Write() {
    if (!_data()) return false;
    DatFileTools::SaveToDat(SaveDataConfig::SaveDataFilePath(), DatFileTools::Object2Bytes(*_data()));
    return true;
}

void SaveDataTool::WriteVersion() {
    engine::File::WriteAllText(SaveDataConfig::VersionFilePath(), VersionInfo(SaveDataVersion::Version10).ToJson());
}

void SaveDataTool::SaveWithVersion() {
    // The version file comes second, so a failed save write leaves the old version number in
    // place.
    if (Write()) WriteVersion();
}

SaveDataUpgrade::SaveDataUpgrade(SaveDataVersion current, std::any curVersionData)
    : _curVersionData(std::move(curVersionData)) {
    const SaveDataVersion target = SaveDataConfig::TargetVersion;
    SaveDataTool::Log("【存档】 当前版本：" + ToString(current) + "   目标版本：" + ToString(target));
    const auto& versions = SaveDataConfig::VersionDictionary(); // ascending
    bool registered = versions.contains(current);
    for (const auto& [v, binder] : versions) {
        if (static_cast<int32_t>(v) > static_cast<int32_t>(target)) break;
        // An unregistered current version queues every registered one up to the target. With 10
        // and 11 registered and target 10, version 9 queues 10, while 11 ends the loop.
        if (!registered || static_cast<int32_t>(v) > static_cast<int32_t>(current)) _upgradeQueue.push_back(v);
    }
}

std::any SaveDataUpgrade::Upgrade() {
    std::any last = _curVersionData;
    while (!_upgradeQueue.empty()) {
        SaveDataVersion v = _upgradeQueue.front();
        _upgradeQueue.pop_front();
        SaveDataTool::Log("【存档】 更新---> 版本：" + ToString(v));
        std::shared_ptr<ISaveData> record = SaveDataConfig::VersionDictionary().at(v).SaveDataClass();
        record->UpgradeFrom(last);
        // Runs after UpgradeFrom, so a field that InitData sets replaces the value carried over.
        record->InitData();
        SaveDataTool::Log("【存档】 更新--->版本： " + ToString(v) + " 完成！");
        // Held as shared_ptr<ISaveData>, the exact type Load's any_cast asks for; a more derived
        // pointer type would not match.
        last = record;
    }
    return last;
}

} // namespace game
