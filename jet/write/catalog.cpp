/*
 * Builds the columns and rows of the catalog, which the writer stores like any other table.
 * catalogColumns fixes 17 columns in order, and catalogRow fills the first eight of them by
 * position in that same order and pads the rest with Null. catalogRows emits the tables container,
 * the catalog's own entry, then one entry per user table.
 */
#include "jet/write/catalog.h"

#include "jet/format/codes.h"

namespace jet::write {
namespace {

// User tables carry no flags, unlike the two system rows.
constexpr std::int64_t flagsUser = 0;

Row catalogRow(std::int64_t id, std::int64_t parent, const std::string &name, std::int64_t type,
               double date, std::int64_t flags)
{
    // Id, ParentId, Name, Type, DateCreate, DateUpdate, Owner, Flags, then
    // links, remote information and property blobs, all Null.
    Row row{id, parent, name, type, date, date, Null{}, flags};
    // Padding to the column count gives every row one value per column, as RowEncoder requires.
    row.resize(catalogColumns().size(), Null{});
    return row;
}

} // namespace

std::vector<Column> catalogColumns()
{
    using Type = ColumnType;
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
        catalogRow(Catalog::TablesContainer, Catalog::ContainerRoot, "Tables", Catalog::ContainerObject, creationDate,
                   Catalog::SystemObjectFlags),
        catalogRow(Catalog::DefinitionPage, Catalog::TablesContainer, Catalog::Name, Catalog::TableObject, creationDate,
                   Catalog::SystemObjectFlags),
    };
    // Each user table's Id is its definition page, as the catalog's own Id is. All of them hang
    // under the tables container and share one date for creation and update.
    for (const CatalogEntry &table : userTables)
        rows.push_back(catalogRow(table.definitionPage, Catalog::TablesContainer, table.tableName,
                                  Catalog::TableObject, creationDate, flagsUser));
    return rows;
}

} // namespace jet::write
