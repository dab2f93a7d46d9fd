/*
 * Describes MSysObjects: its seventeen columns, and the rows that register the tables container,
 * the catalog itself and each user table. Each table's Id is the page that holds its definition.
 */
#include "datapack/jet4/catalog.h"

namespace jet4 {
namespace {

constexpr std::int64_t containerRoot = 0x0f000000;
constexpr std::int64_t tablesContainer = 0x0f000001;
constexpr std::int64_t objectTypeTable = 1;
constexpr std::int64_t objectTypeContainer = 3;
// Cast through int32 so the flag becomes -2147483648, the value a signed 32-bit LongInteger column
// holds for that bit pattern.
constexpr std::int64_t flagsSystem = std::int32_t(0x80000000u);
constexpr std::int64_t flagsUser = 0;

Row catalogRow(std::int64_t id, std::int64_t parent, const std::string &name, std::int64_t type,
               double date, std::int64_t flags)
{
    // Id, ParentId, Name, Type, DateCreate, DateUpdate, Owner, Flags, then
    // links, remote information and property blobs, all Null.
    Row row{id, parent, name, type, date, date, Null{}, flags};
    // Pads the eight given fields with Null up to the catalog's column count, so every row matches
    // catalogColumns().
    row.resize(catalogColumns().size(), Null{});
    return row;
}

} // namespace

std::vector<ColumnSpec> catalogColumns()
{
    using format::Type;
    return {
        {"Id", Type::LongInteger},    {"ParentId", Type::LongInteger}, {"Name", Type::Text},
        {"Type", Type::Integer},      {"DateCreate", Type::DateTime},  {"DateUpdate", Type::DateTime},
        {"Owner", Type::Binary},      {"Flags", Type::LongInteger},    {"Database", Type::Memo},
        {"Connect", Type::Memo},      {"ForeignName", Type::Text},     {"RmtInfoShort", Type::Binary},
        {"RmtInfoLong", Type::Memo},  {"Lv", Type::Ole},               {"LvProp", Type::Ole},
        {"LvModule", Type::Ole},      {"LvExtra", Type::Ole},
    };
}

std::vector<Row> catalogRows(const std::vector<CatalogEntry> &userTables, double creationDate)
{
    std::vector<Row> rows{
        catalogRow(tablesContainer, containerRoot, "Tables", objectTypeContainer, creationDate, flagsSystem),
        catalogRow(format::catalogPage, tablesContainer, "MSysObjects", objectTypeTable, creationDate, flagsSystem),
    };
    // Every user table hangs under the tables container, with the one creation date as both its
    // created and updated date.
    for (const CatalogEntry &table : userTables)
        rows.push_back(catalogRow(table.definitionPage, tablesContainer, table.tableName, objectTypeTable,
                                  creationDate, flagsUser));
    return rows;
}

} // namespace jet4
