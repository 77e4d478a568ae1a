/*
 * Leads from a column name and a key to a table row. Find makes two map lookups, column and then
 * key, and At turns the position found into a row; Has stops after the lookups. ITableCollection
 * hides the row type, so callers can handle different tables alike. LinkData works on the rows
 * present when it is called, so Data has to be filled first.
 */
#pragma once
// One design table: its rows and the key indexes that come with the asset.
#include "data/tables/TableRows.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/json/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The forward declaration is enough here, as the reader is only passed on by reference to the
// rows.
class TableReader;

class ITableCollection {
public:
    // Virtual so that a table can be deleted through the interface.
    virtual ~ITableCollection() = default;
    // The rows, in asset order.
    virtual std::vector<std::shared_ptr<const ITableData>> GetEnumerable() const = 0;
    // The row that the column's index gives for the key. Throws engine::KeyNotFoundException for
    // an unindexed column or an absent key, engine::IndexOutOfRangeException for a position
    // outside the rows.
    virtual std::shared_ptr<const ITableData> Find(std::string_view column, int32_t key) const = 0;
    // Text keys have indexes of their own. For a column indexed only by int32_t, Find(column, 5)
    // can give a row while Find(column, "5") throws.
    virtual std::shared_ptr<const ITableData> Find(std::string_view column, std::string_view key) const = 0;
    // Links every row, in list order.
    virtual void LinkData(const TableReader& reader) = 0;
    // Whether the column is indexed and holds the key; never throws.
    virtual bool Has(std::string_view column, int32_t key) const = 0;
    virtual bool Has(std::string_view column, std::string_view key) const = 0;
};

// Row must derive from ITableData, have a LinkData that takes the reader, and offer a static
// TableName for error messages.
template <class Row> class TableCollection final : public ITableCollection {
public:
    using RowType = Row;

    // The indexes store positions in this list, so reordering, inserting or removing rows makes
    // them point to other rows.
    std::vector<std::shared_ptr<Row>> Data;
    // Column name, then key, then position in Data: an entry of 3 under key 7 means Data[3].
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::map<int32_t, int32_t>, std::less<>> IntKeys;
    std::map<std::string, std::map<std::string, int32_t, std::less<>>, std::less<>> StrKeys;

    // The quoted names are the field names used in the JSON; a member can be renamed in C++, but
    // its string has to stay.
    RR_JSON_FIELDS(s, v) {
        v("Data", s.Data, engine::json::required);
        v("IntKeys", s.IntKeys, engine::json::required);
        v("StrKeys", s.StrKeys, engine::json::required);
    }

    // A new list of pointers to the same rows: changing the list leaves Data alone, and the rows
    // are not copied.
    std::vector<std::shared_ptr<const ITableData>> GetEnumerable() const override {
        return {Data.begin(), Data.end()};
    }

    std::shared_ptr<const ITableData> Find(std::string_view column, int32_t key) const override {
        // The inner Lookup gives the column's index, the outer one the position. The exception
        // names the column when that is missing, otherwise the key.
        return At(Lookup(Lookup(IntKeys, column, column), key, std::to_string(key)));
    }

    std::shared_ptr<const ITableData> Find(std::string_view column, std::string_view key) const override {
        return At(Lookup(Lookup(StrKeys, column, column), key, key));
    }

    void LinkData(const TableReader& reader) override {
        for (std::size_t i = 0; i < Data.size(); ++i) {
            // Rows before a null one are already linked when this throws. The number in the
            // message counts from 0, as the indexes do.
            if (!Data[i])
                throw std::runtime_error("table " + std::string(Row::TableName) + ": row " + std::to_string(i) + " is null");
            Data[i]->LinkData(reader);
        }
    }

    // Looks only in the index and does not check the position, which At does during Find.
    bool Has(std::string_view column, int32_t key) const override { return Contains(IntKeys, column, key); }
    bool Has(std::string_view column, std::string_view key) const override { return Contains(StrKeys, column, key); }

private:
    // Returns a reference into the map, so the inner index is not copied. The key's text is passed
    // separately because the key may be a number.
    template <class Map, class Key>
    static const typename Map::mapped_type& Lookup(const Map& map, const Key& key, std::string_view shown) {
        auto it = map.find(key);
        if (it == map.end()) throw engine::KeyNotFoundException(std::string(shown));
        return it->second;
    }

    template <class Map, class Key> static bool Contains(const Map& map, std::string_view column, const Key& key) {
        auto it = map.find(column);
        // The test for a missing column comes first, since its end iterator must not be
        // dereferenced.
        return it != map.end() && it->second.find(key) != it->second.end();
    }

    // Positions come with the table's data, so they are checked here: with three rows, 0 to 2 pass
    // while -1 and 3 throw. A null row is returned as a null pointer.
    std::shared_ptr<const ITableData> At(int32_t position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= Data.size()) throw engine::IndexOutOfRangeException();
        return Data[static_cast<std::size_t>(position)];
    }
};

using TableCollectionLevel = TableCollection<TableDataLevel>;
using TableCollectionEquip = TableCollection<TableDataEquip>;
using TableCollectionEquipType = TableCollection<TableDataEquipType>;
using TableCollectionEquipExtand = TableCollection<TableDataEquipExtand>;
using TableCollectionBuilding = TableCollection<TableDataBuilding>;
using TableCollectionAngleType = TableCollection<TableDataAngleType>;
using TableCollectionTutorialLevel = TableCollection<TableDataTutorialLevel>;
using TableCollectionMoto = TableCollection<TableDataMoto>;
using TableCollectionGrade = TableCollection<TableDataGrade>;
using TableCollectionUnlcokCondition = TableCollection<TableDataUnlcokCondition>;
using TableCollectionLocalClip = TableCollection<TableDataLocalClip>;
using TableCollectionLoacalMusicJson = TableCollection<TableDataLoacalMusicJson>;
using TableCollectionVfx = TableCollection<TableDataVfx>;
using TableCollectionVfxType = TableCollection<TableDataVfxType>;
using TableCollectionLvAward = TableCollection<TableDataLvAward>;
using TableCollectionBonusType = TableCollection<TableDataBonusType>;
using TableCollectionNetUrls = TableCollection<TableDataNetUrls>;
using TableCollectionTextureEffect = TableCollection<TableDataTextureEffect>;
using TableCollectionEmissionEffect = TableCollection<TableDataEmissionEffect>;
using TableCollectionMatEffect = TableCollection<TableDataMatEffect>;
using TableCollectionEffectType = TableCollection<TableDataEffectType>;
using TableCollectionJumpAnimation = TableCollection<TableDataJumpAnimation>;
using TableCollectionExp = TableCollection<TableDataExp>;
using TableCollectionTone = TableCollection<TableDataTone>;
using TableCollectionToneMaterial = TableCollection<TableDataToneMaterial>;

} // namespace game
