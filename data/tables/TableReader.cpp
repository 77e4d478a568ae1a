/*
 * Builds the name-to-table list over the reader's own copy of the root record, links the rows,
 * then answers look-ups by scanning that list for the sheet and handing the key to the collection
 * found.
 */
#include "data/tables/TableReader.h"

#include <stdexcept>

namespace game {

TableReader::TableReader(::game::TableData data) : TableData(std::move(data)) {
// The pointers lead into this object's own `TableData` member, so they hold only while the reader
// stays in place.
#define RR_REGISTER(member, Suffix, named) CollectionDic.emplace_back(#member, &TableData.member);
    // Must finish before linking, because each link calls Find, which searches this list.
    RR_DESIGN_TABLES(RR_REGISTER)
#undef RR_REGISTER
    // Linking waits until every table is parsed, so a row may name a row of any table.
    for (auto& [name, collection] : CollectionDic) collection->LinkData(*this);
}

// Compares row type names such as "TableDataMoto", whereas Sheet compares table names such as
// "moto".
const ITableCollection& TableReader::GetTable(std::string_view rowTypeName) const {
#define RR_BY_TYPE(member, Suffix, named) \
    if (rowTypeName == TableData##Suffix::TypeName) return TableData.member;
    RR_DESIGN_TABLES(RR_BY_TYPE)
#undef RR_BY_TYPE
    throw std::runtime_error("找不到匹配表集合 " + std::string(rowTypeName));
}

const ITableCollection* TableReader::Sheet(std::string_view sheet) const {
    for (const auto& [name, collection] : CollectionDic)
        if (name == sheet) return collection;
    return nullptr;
}

std::shared_ptr<const ITableData> TableReader::Find(std::string_view sheet, std::string_view column, int32_t key) const {
    const ITableCollection* collection = Sheet(sheet);
    if (!collection) throw engine::KeyNotFoundException(std::string(sheet));
    return collection->Find(column, key);
}

std::shared_ptr<const ITableData> TableReader::Find(std::string_view sheet, std::string_view column,
                                                    std::string_view key) const {
    const ITableCollection* collection = Sheet(sheet);
    if (!collection) throw engine::KeyNotFoundException(std::string(sheet));
    return collection->Find(column, key);
}

bool TableReader::Has(std::string_view sheet) const { return Sheet(sheet) != nullptr; }

bool TableReader::Has(std::string_view sheet, std::string_view column, std::string_view key) const {
    const ITableCollection* collection = Sheet(sheet);
    // The null test comes first, so an unregistered sheet gives false without touching a
    // collection.
    return collection && collection->Has(column, key);
}

bool TableReader::Has(std::string_view sheet, std::string_view column, int32_t key) const {
    const ITableCollection* collection = Sheet(sheet);
    return collection && collection->Has(column, key);
}

} // namespace game
