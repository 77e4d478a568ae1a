#pragma once
// Look-ups over the loaded design tables. Read-only after construction: every look-up of a row
// returns the same shared row object.
#include "data/tables/TableData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class TableReader {
public:
    // Registers the 25 tables and links every row. Throws when a link names a row that its target
    // table does not index.
    explicit TableReader(::game::TableData data);
    virtual ~TableReader() = default;
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // The table whose row type is named `rowTypeName` ("TableDataMoto" gives `moto`). Throws
    // "找不到匹配表集合 " followed by the name for any other text.
    virtual const ITableCollection& GetTable(std::string_view rowTypeName) const;
    template <class T> const ITableCollection& GetTable() const { return GetTable(T::TypeName); }
    template <class T> std::shared_ptr<const T> FindTableDataById(int32_t id) const {
        return std::dynamic_pointer_cast<const T>(GetTable<T>().Find("id", id));
    }
    template <class T> std::shared_ptr<const T> FindTableDataByName(std::string_view name) const {
        return std::dynamic_pointer_cast<const T>(GetTable<T>().Find("name", name));
    }

    // The row of `sheet` that `column`'s index gives for the key; an unregistered sheet, an
    // unindexed column or an absent key throws engine::KeyNotFoundException.
    virtual std::shared_ptr<const ITableData> Find(std::string_view sheet, std::string_view column, int32_t key) const;
    virtual std::shared_ptr<const ITableData> Find(std::string_view sheet, std::string_view column,
                                                   std::string_view key) const;
    virtual bool Has(std::string_view sheet) const;
    // False for an unregistered sheet, an unindexed column or an absent key; never throws.
    virtual bool Has(std::string_view sheet, std::string_view column, std::string_view key) const;
    virtual bool Has(std::string_view sheet, std::string_view column, int32_t key) const;

    // Typed finders: by "id" (every table) and by "name" (every table but equipExtand). They throw
    // like Find for a key that is not indexed.
#define RR_FINDER_BY_NAME_true(Suffix)                                                                   \
    virtual std::shared_ptr<const TableData##Suffix> Find##Suffix##ByName(std::string_view name) const { \
        return std::dynamic_pointer_cast<const TableData##Suffix>(Find(TableData##Suffix::TableName, "name", name)); \
    }
#define RR_FINDER_BY_NAME_false(Suffix)
#define RR_FINDERS(member, Suffix, named)                                                           \
    virtual std::shared_ptr<const TableData##Suffix> Find##Suffix##ById(int32_t id) const {         \
        return std::dynamic_pointer_cast<const TableData##Suffix>(Find(TableData##Suffix::TableName, "id", id)); \
    }                                                                                               \
    RR_FINDER_BY_NAME_##named(Suffix)
    RR_DESIGN_TABLES(RR_FINDERS)
#undef RR_FINDERS
#undef RR_FINDER_BY_NAME_true
#undef RR_FINDER_BY_NAME_false

    // The root record the reader was built from.
    ::game::TableData TableData;
    // Table name to table, in the order of the root record.
    std::vector<std::pair<std::string, ITableCollection*>> CollectionDic;

private:
    const ITableCollection* Sheet(std::string_view sheet) const;
};

} // namespace game
