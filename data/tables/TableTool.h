#pragma once
// Owner of the loaded design tables.
#include "data/tables/TableReader.h"
#include "engine/core/Task.h"

#include <memory>
#include <string_view>

namespace game {

class TableTool {
public:
    // Loads the packaged text asset "tableData", parses it and installs a new reader. A failed
    // load faults the task and installs nothing (an earlier reader stays). A second call loads
    // again and replaces the reader.
    static engine::Task<> Build();
    // The parse-and-install step of Build, from the asset's text.
    static void BuildFromText(std::string_view text);

    // The loaded reader; throws "配置表未进行Build 构建" before a load has finished.
    static std::shared_ptr<const TableReader> Reader();
    // The loaded reader's root record; throws like Reader.
    static std::shared_ptr<const ::game::TableData> Tables();

    // Back to the not-loaded state (tests only).
    static void ResetForTests();

private:
    static std::shared_ptr<const TableReader>& _tableReader();
};

} // namespace game
