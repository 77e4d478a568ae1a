/*
 * Builds table data as JSON for tests that need loaded tables without the packaged content.
 * EmptyTables creates the frame for each table, SetRows fills one and writes its indexes, and
 * SmallTables combines them into a linked set that tests dump to text and pass to
 * TableTool::BuildFromText. Rows refer to each other by name, so renaming one means changing the
 * rows that point to it.
 */
#pragma once
// A small design-table asset built in code: all 25 tables present and empty unless filled.
#include "data/tables/TableData.h"
#include "engine/json/Json.h"

#include <string>

namespace tabletest {

using engine::json::Dump;
using engine::json::OrderedJson;

// Every table as {"Data":[],"IntKeys":{},"StrKeys":{}}.
inline OrderedJson EmptyTables() {
    OrderedJson root = OrderedJson::object();
#define RR_EMPTY_TABLE(member, Suffix, named) \
    root[#member] = {{"Data", OrderedJson::array()}, {"IntKeys", OrderedJson::object()}, {"StrKeys", OrderedJson::object()}};
    // The table names come from this shared list, so a table added there also appears here, empty.
    RR_DESIGN_TABLES(RR_EMPTY_TABLE)
#undef RR_EMPTY_TABLE
    return root;
}

// Puts rows into a table and indexes them by "id" and, where they have one, "name".
inline void SetRows(OrderedJson& root, const std::string& table, const OrderedJson& rows) {
    OrderedJson& t = root[table];
    t["Data"] = rows;
    // An index maps a key to the row's position in Data, not to its id. The exp rows with ids 1
    // and 3 give "1" -> 0 and "3" -> 1.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // JSON object keys are text, so the number is converted. If an id is repeated, the later
        // row takes the entry.
        if (row.contains("id")) t["IntKeys"]["id"][std::to_string(row["id"].get<int>())] = i;
        if (row.contains("name")) t["StrKeys"]["name"][row["name"].get<std::string>()] = i;
    }
}

// Type tables and a few rows of the tables that link or are looked up.
inline OrderedJson SmallTables() {
    OrderedJson root = EmptyTables();
    // _Enum appears as a number in the first two rows and as a name in the last, so both forms get
    // loaded.
    SetRows(root, "grade", OrderedJson::parse(R"([{"id":1,"name":"S","enumName":"S","_Enum":1},
        {"id":2,"name":"A","enumName":"A","_Enum":2},{"id":5,"name":"D","enumName":"D","_Enum":"D"}])"));
    SetRows(root, "unlcokCondition", OrderedJson::parse(R"([{"id":1,"name":"PlayerLv","enumName":"PlayerLv","_Enum":1},
        {"id":2,"name":"Coin","enumName":"Coin","_Enum":2}])"));
    SetRows(root, "bonusType", OrderedJson::parse(R"([{"id":1,"name":"Moto","enumName":"Moto","_Enum":1},
        {"id":2,"name":"Coin","enumName":"Coin","_Enum":2}])"));
    SetRows(root, "angleType", OrderedJson::parse(R"([{"id":1,"name":"Fixed","enumName":"Fixed","_Enum":1}])"));
    SetRows(root, "effectType", OrderedJson::parse(R"([{"id":1,"name":"TextureEffect","enumname":"TextureEffect","_Enum":1},
        {"id":2,"name":"Emission","enumname":"Emission","_Enum":2},{"id":3,"name":"Mat","enumname":"Mat","_Enum":3}])"));
    SetRows(root, "vfxType", OrderedJson::parse(R"([{"id":1,"name":"Default","enumName":"Default","_Enum":1}])"));
    // The rows have different columns: only Comet lists fireVfxPoints, and only Starter has the
    // unknown column.
    SetRows(root, "moto", OrderedJson::parse(R"([
        {"id":1,"name":"Comet","grade":"S","unlockCondition":"Coin","unlockArg":500,"fireVfxPoints":["a","b"]},
        {"id":2,"name":"Starter","grade":"D","unlockCondition":"PlayerLv","unlockArg":1,"unknownColumn":[1,2]}])"));
    SetRows(root, "lvAward", OrderedJson::parse(R"([{"id":2,"name":"L2","bonusType":"Coin","arg":"200"},
        {"id":3,"name":"L3","bonusType":"Moto","arg":"Comet"}])"));
    // Id 2 is left out on purpose of the index: position and id differ for the last row, so mixing
    // them up would show.
    SetRows(root, "exp", OrderedJson::parse(R"([{"id":1,"name":"Lv1","upExp":100},{"id":3,"name":"Lv3","upExp":500}])"));
    SetRows(root, "vfx", OrderedJson::parse(R"([{"id":2,"name":"Spark","vfxType":"Default","recycleTime":1.5}])"));
    // The type "Mat" sends the names Calm and Flash to the matEffect rows set next.
    SetRows(root, "building", OrderedJson::parse(R"([{"id":10,"name":"Tower","prefab":"Tower","angleType":"Fixed",
        "zIncrease":true,"raduis":4.5,"nodeEffect":[{"effectType":"Mat","nodes":["Top"],"normal":"Calm","special":"Flash"}]}])"));
    SetRows(root, "matEffect", OrderedJson::parse(R"([{"id":1,"name":"Calm","mat1":"m1","mat2":"m2"},
        {"id":2,"name":"Flash","mat1":"m3","mat2":"m4","timeMin":0.25,"timeMax":0.5}])"));
    // Filled by hand: the row has no name, so only the id index gets an entry, pointing to
    // position 0.
    root["equipExtand"]["Data"] = OrderedJson::parse(R"([{"id":7,"param":{"arg1":"x"}}])");
    root["equipExtand"]["IntKeys"]["id"]["7"] = 0;
    return root;
}

} // namespace tabletest
