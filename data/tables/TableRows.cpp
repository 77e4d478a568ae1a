/*
 * Parses the table texts into the root record and resolves the links between rows. Parsing leaves
 * the links null; they are set when TableReader's constructor calls LinkData.
 */
#include "data/tables/TableRows.h"

#include "data/tables/TableReader.h"

namespace game {

namespace {

// The row of `Target`'s table named `name`; a name the table does not index fails the look-up.
template <class Target> std::shared_ptr<const Target> Link(const TableReader& reader, const std::string& name) {
    // There is no exception for empty text: a row whose link column is absent still looks up ""
    // and fails unless that name is indexed.
    return std::dynamic_pointer_cast<const Target>(reader.Find(Target::TableName, "name", name));
}

} // namespace

void ITableData::LinkData(const TableReader&) {}

void TableDataEquip::LinkData(const TableReader& reader) { _equipType = Link<TableDataEquipType>(reader, equipType); }

void TableDataBuilding::LinkData(const TableReader& reader) { _angleType = Link<TableDataAngleType>(reader, angleType); }

void TableDataMoto::LinkData(const TableReader& reader) {
    _grade = Link<TableDataGrade>(reader, grade);
    _unlockCondition = Link<TableDataUnlcokCondition>(reader, unlockCondition);
}

void TableDataVfx::LinkData(const TableReader& reader) { _vfxType = Link<TableDataVfxType>(reader, vfxType); }

void TableDataLvAward::LinkData(const TableReader& reader) { _bonusType = Link<TableDataBonusType>(reader, bonusType); }

TableData::TableData(const std::map<std::string, std::string>& tableTexts) {
// `#member` is both the key and the error text, so a missing "moto" throws with "moto". Keys in
// the map that match no table are ignored.
#define RR_PARSE_TABLE(member, Suffix, named)                                 \
    {                                                                         \
        auto it = tableTexts.find(#member);                                   \
        if (it == tableTexts.end()) throw engine::KeyNotFoundException(#member); \
        member = engine::json::FromJson<TableCollection##Suffix>(it->second); \
    }
    RR_DESIGN_TABLES(RR_PARSE_TABLE)
#undef RR_PARSE_TABLE
}

} // namespace game
