/*
 * Finds tables in the catalog by scanning its rows with TableScan and reading the needed columns
 * through ValueReader. In one pass, findIn() gathers every table row and every container named
 * Tables, and picks the table whose name matches under nameKey. After the pass it checks each
 * table's parent against those containers, and checks the found page against the catalog's own
 * page and against other tables' pages. catalogTables() makes a similar pass, keeping each child
 * of the Tables container with its flags. Both run inside inTable() with the catalog's name, and
 * any inconsistency raises ReadError.
 */
#include "jet/read/catalog.h"

#include "jet/format/codes.h"
#include "jet/read/names.h"
#include "jet/read/readerror.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace jet::read {

namespace {

const QString &catalogName()
{
    // Built once and returned by reference, so the views that About and Place take of it stay
    // valid.
    static const QString name = QString::fromLatin1(Catalog::Name);
    return name;
}

// The index of a column of the catalog, which must have its usual type.
qsizetype catalogColumn(const Pages &pages, const TableDefinition &catalog, QLatin1StringView name,
                        ColumnType type)
{
    // Compares under nameKey, so catalog columns match regardless of case, as table names do.
    for (qsizetype i = 0; i < catalog.columns.size(); ++i)
        if (nameKey(catalog.columns[i].name) == nameKey(name)) {
            if (catalog.columns[i].type != type)
                pages.refuseOnPage(Rule::CatalogColumns, catalog.page, -1,
                                   About("%1 of type %2", name, About::Hex{std::uint8_t(catalog.columns[i].type)}));
            return i;
        }
    // Reached only when no column matched; there is no index to return after the refusal.
    pages.refuseOnPage(Rule::CatalogColumns, catalog.page, -1, About("no column %1", name));
}

// A table of the catalog, as far as finding one needs.
struct TableEntry {
    quint32 page;
    std::int32_t parent;
    qint64 row;
};

// The catalog's columns that tell its tables, each of its usual type.
struct TableColumns {
    // Looks up all four columns at construction, so a catalog that lacks one, or has one of
    // another type, is refused before any row is read.
    TableColumns(const Pages &pages, const TableDefinition &catalog)
        : id(catalogColumn(pages, catalog, QLatin1StringView("Id"), ColumnType::LongInteger)),
          parent(catalogColumn(pages, catalog, QLatin1StringView("ParentId"), ColumnType::LongInteger)),
          name(catalogColumn(pages, catalog, QLatin1StringView("Name"), ColumnType::Text)),
          type(catalogColumn(pages, catalog, QLatin1StringView("Type"), ColumnType::Integer))
    {
    }
    qsizetype id;
    qsizetype parent;
    qsizetype name;
    qsizetype type;
};

FoundTable findIn(const Pages &pages, TableScan &catalog, int codePage, const QString &name)
{
    const TableDefinition &definition = catalog.definition();
    const TableColumns columns(pages, definition);
    ValueReader values(pages, codePage, catalog.memos());
    const auto valueOf = [&](qsizetype column) {
        return values.value(definition.columns[column], catalog.cells()[std::size_t(column)]);
    };
    const QString wanted = nameKey(name);
    const QString tablesContainer = nameKey(QStringLiteral("Tables"));
    // Builds the Place itself, so the refusal names the catalog table and the row, counted from 1.
    const auto refuse = [&](Rule rule, qint64 row, const About &about) {
        Place place;
        place.page = definition.page;
        place.table = catalogName();
        place.row = row;
        place.about = about.text();
        throw ReadError(rule, std::move(place));
    };

    std::vector<TableEntry> tables;
    std::vector<std::int32_t> containers; // the ids of the live containers of tables
    std::optional<TableEntry> found;
    qint64 row = 0;
    while (catalog.next()) {
        ++row;
        const Value type = valueOf(columns.type);
        const Value id = valueOf(columns.id);
        // A container counts only when its id is a LongInteger and its name is Tables. Such a row
        // may come after the tables it holds, so parents are checked only after the loop.
        if (type == Value(std::int16_t(Catalog::ContainerObject))) {
            const Value containerName = valueOf(columns.name);
            const auto *text = std::get_if<QString>(&containerName);
            if (std::holds_alternative<std::int32_t>(id) && text && nameKey(*text) == tablesContainer)
                containers.push_back(std::get<std::int32_t>(id));
            continue;
        }
        if (type != Value(std::int16_t(Catalog::TableObject)))
            continue;
        // Every table row needs an integer id, because the id gives its definition page.
        if (!std::holds_alternative<std::int32_t>(id))
            refuse(Rule::CatalogId, row, About("a table without one"));
        const Value parent = valueOf(columns.parent);
        // Masking the id with ObjectPageMask gives the page; a null or non-integer parent reads as
        // 0.
        const TableEntry entry{quint32(std::get<std::int32_t>(id)) & Catalog::ObjectPageMask,
                               std::holds_alternative<std::int32_t>(parent) ? std::get<std::int32_t>(parent) : 0, row};
        tables.push_back(entry);
        const Value objectName = valueOf(columns.name);
        const auto *text = std::get_if<QString>(&objectName);
        // Only children of the Tables container are matched by name, but every table was collected
        // above for the parent and page checks.
        if (entry.parent != Catalog::TablesContainer || !text || nameKey(*text) != wanted)
            continue;
        // A second match under nameKey refuses, naming both rows.
        if (found)
            refuse(Rule::TableNames, row, About("%1 in rows %2 and %3", *text, found->row, row));
        found = entry;
    }
    // Every table, matched or not, must sit under a Tables container that was seen. For example, a
    // table whose parent reads as 0 is refused unless such a container has id 0.
    for (const TableEntry &table : tables)
        if (std::find(containers.begin(), containers.end(), table.parent) == containers.end())
            refuse(Rule::CatalogParent, table.row, About("parent %1", About::Hex{quint32(table.parent)}));
    // "Not found" is raised only after the whole catalog has passed its checks.
    if (!found)
        throw ReadError(ReadError::Kind::TableNotFound, name);

    FoundTable result;
    result.page = found->page;
    for (const TableEntry &table : tables)
        result.definitionStarts.push_back(table.page);
    // The catalog's own page is the catalog's, read by its own name.
    const bool catalogsPage = found->page == Catalog::DefinitionPage;
    // Holds both ways: the catalog must be on DefinitionPage, and no other table may be.
    if (catalogsPage != (wanted == nameKey(catalogName())))
        refuse(Rule::TablePages, found->row, About("%1 on page %2", name, found->page));
    // The found table's page is already one entry in the list, so a count above 1 means another
    // table shares it.
    if (std::count(result.definitionStarts.begin(), result.definitionStarts.end(), found->page) > 1)
        refuse(Rule::TablePages, found->row, About("page %1 named by two tables", found->page));
    checkChainPages(pages, definition, result.definitionStarts);
    return result;
}

} // namespace

FoundTable findTable(const Pages &pages, int codePage, const QString &name)
{
    // Reads the catalog's definition from its fixed page, then searches it.
    return findTable(pages, TableDefinition::read(pages, Catalog::DefinitionPage, codePage), codePage, name);
}

FoundTable findTable(const Pages &pages, TableDefinition catalogDefinition, int codePage, const QString &name)
{
    return inTable(catalogName(), [&] {
        TableScan catalog(pages, std::move(catalogDefinition));
        return findIn(pages, catalog, codePage, name);
    });
}

void checkChainPages(const Pages &pages, const TableDefinition &definition,
                     const std::vector<quint32> &definitionStarts)
{
    // No page of the catalog's definition chain may be a page where any collected table's
    // definition starts.
    for (const quint32 page : definition.chain)
        if (std::find(definitionStarts.begin(), definitionStarts.end(), page) != definitionStarts.end())
            pages.refuseOnPage(Rule::DefinitionChainOwnPages, definition.page, DefinitionPage::NextPage,
                               About("page %1", page));
}

std::vector<CatalogTable> catalogTables(const Pages &pages, TableDefinition catalogDefinition, int codePage)
{
    return inTable(catalogName(), [&] {
        TableScan catalog(pages, std::move(catalogDefinition));
        const TableDefinition &definition = catalog.definition();
        const TableColumns columns(pages, definition);
                        // Flags is required only here; findTable() never looks it up.
                        const qsizetype flagsColumn =
            catalogColumn(pages, definition, QLatin1StringView("Flags"), ColumnType::LongInteger);
        ValueReader values(pages, codePage, catalog.memos());
        const auto valueOf = [&](qsizetype column) {
            return values.value(definition.columns[column], catalog.cells()[std::size_t(column)]);
        };

        std::vector<CatalogTable> tables;
        qint64 row = 0;
        while (catalog.next()) {
            ++row;
            // Compares the parent with the Tables container's id directly, without the container
            // pass that findIn() makes.
            if (valueOf(columns.type) != Value(std::int16_t(Catalog::TableObject))
                || valueOf(columns.parent) != Value(std::int32_t(Catalog::TablesContainer)))
                continue;
            const Value id = valueOf(columns.id);
            const Value name = valueOf(columns.name);
            if (!std::holds_alternative<std::int32_t>(id) || !std::holds_alternative<QString>(name)) {
                Place place;
                place.page = definition.page;
                place.row = row;
                // A table that has an id but no name is refused for its name; otherwise it is
                // refused for lacking its id.
                place.about = std::holds_alternative<std::int32_t>(id) ? QStringLiteral("a table without a name")
                                                                       : QStringLiteral("a table without one");
                throw ReadError(Rule::CatalogId, std::move(place));
            }
            // Null: no flags set.
            const Value flags = valueOf(flagsColumn);
            // The page comes from the id masked with ObjectPageMask, as in findIn(); a null Flags
            // reads as 0.
            tables.push_back({std::get<QString>(name), quint32(std::get<std::int32_t>(id)) & Catalog::ObjectPageMask,
                              std::holds_alternative<std::int32_t>(flags) ? std::get<std::int32_t>(flags) : 0});
        }
        return tables;
    });
}

} // namespace jet::read
