#include "app/game/ContentAddress.h"

#include "data/tables/TableTool.h"
#include "engine/assets/PackagedAssets.h"
#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game {

void ApplyContentAddress(const std::string& baseUrl) {
    // The tables are read-only once built, so the addresses are replaced in the packaged text and
    // the reader is built again from it (a rebuild replaces the reader, as a second Build does).
    auto handle = engine::PackagedAssets::LoadAssetAsync<engine::TextAsset>("tableData");
    auto asset = handle.WaitForCompletion();
    if (!asset) {
        handle.Release();
        throw std::runtime_error("content address: the design tables cannot be read");
    }
    nlohmann::json tables = nlohmann::json::parse(asset->text());
    handle.Release();
    bool found = false;
    for (auto& row : tables.at("netUrls").at("Data")) {
        if (row.value("id", 0) != 1) continue;
        row["libUrl"] = baseUrl + "/songs.json";
        row["musicJsonFolderUrl"] = baseUrl + "/levels";
        row["buildInRecommendUrl"] = baseUrl + "/recommend/games.json";
        found = true;
    }
    if (!found) throw std::runtime_error("content address: the design tables have no netUrls row 1");
    TableTool::BuildFromText(tables.dump());
}

} // namespace game
