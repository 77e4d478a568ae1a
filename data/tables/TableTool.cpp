/*
 * Keeps one process-wide table reader, which Build or BuildFromText swaps in whole and Reader and
 * Tables hand out as shared pointers.
 */
#include "data/tables/TableTool.h"

#include "engine/assets/PackagedAssets.h"
#include "engine/json/Json.h"

#include <stdexcept>

namespace game {

std::shared_ptr<const TableReader>& TableTool::_tableReader() {
    static std::shared_ptr<const TableReader> reader;
    return reader;
}

engine::Task<> TableTool::Build() {
    auto handle = engine::PackagedAssets::LoadAssetAsync<engine::TextAsset>("tableData");
    std::string text;
    try {
        text = (co_await handle)->text();
    } catch (...) {
        handle.Release();
        throw;
    }
    // The text is already copied, so a parse error below leaves no handle held.
    handle.Release();
    BuildFromText(text);
}

void TableTool::BuildFromText(std::string_view text) {
    auto reader = std::make_shared<const TableReader>(engine::json::FromJson<::game::TableData>(text));
    // Parsing is done by now, so a throw above keeps the earlier reader.
    _tableReader() = std::move(reader);
}

std::shared_ptr<const TableReader> TableTool::Reader() {
    const auto& reader = _tableReader();
    if (!reader) throw std::runtime_error("配置表未进行Build 构建");
    return reader;
}

std::shared_ptr<const ::game::TableData> TableTool::Tables() {
    auto reader = Reader();
    // Points at the root record but shares ownership of the whole reader.
    return {reader, &reader->TableData};
}

void TableTool::ResetForTests() { _tableReader().reset(); }

} // namespace game
