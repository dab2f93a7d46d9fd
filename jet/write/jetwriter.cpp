/*
 * Builds a whole database in memory and then saves it. buildDatabase takes pages in a fixed order:
 * page 0 for the header, page 1 as the first page of the shared usage-map rows, page 2 for the
 * catalog's definition, then one definition page per user table. writeTable then appends each
 * table's data pages, long-value pages and usage maps, with the catalog written before the user
 * tables. The database key is applied only once every page exists, and writeDatabase hands the
 * finished bytes to QSaveFile.
 */
#include "jet/write/jetwriter.h"

#include "jet/format/codes.h"
#include "jet/format/encoding.h"
#include "jet/format/usagemap.h"
#include "jet/write/catalog.h"
#include "jet/write/header.h"
#include "jet/write/pagefile.h"
#include "jet/write/rowencoder.h"
#include "jet/write/tabledefinition.h"

#include <QSaveFile>
#include <QString>

namespace jet::write {
namespace {

// rows and olderRows are references, so a spec is valid only while the table or catalog it was
// built from lives. The specs in buildDatabase are used only within their writeTable call.
struct TableSpec {
    std::string name;
    std::vector<Column> columns;
    const std::vector<Row> &rows;
    bool system;
    const std::map<std::size_t, std::size_t> &olderRows;
};

// The types a table of the caller's may have.
void checkColumnTypes(const Table &table)
{
    for (const Column &column : table.columns)
        switch (column.type) {
        case ColumnType::Text:
        case ColumnType::Memo:
        case ColumnType::Integer:
        case ColumnType::LongInteger:
        case ColumnType::Double:
            break;
        default:
            throw WriteError("table \"" + table.name + "\", column \"" + column.name
                             + "\": the writer writes only Text, Memo, Integer, Long Integer and Double columns");
        }
}

// A map of kind 0: the first page it covers, then one bit per page.
std::vector<std::uint8_t> usageMap(const FileFormat &format, const std::vector<std::uint32_t> &pages,
                                   const std::string &tableName)
{
    std::vector<std::uint8_t> map = usagemap::encodeInline(pages);
    // The map grows with the span between the lowest and highest page named. A span too wide for
    // one row is refused.
    if (map.size() > format.maxRowSize())
        throw WriteError("table \"" + tableName + "\" spreads over more pages than one usage map covers");
    return map;
}

// Rows go onto data pages owned by the definition page, and long memos go through longValues onto
// pages of their own. The encoder gets 1-based row numbers for its messages. olderRows maps a
// 0-based index to a stored column count, and a missing entry passes 0, meaning all columns.
void writeTable(PageFile &file, RowPages &maps, const TableSpec &table, std::uint32_t definitionPage)
{
    const FileFormat &format = file.format();
    const TableDefinition definition(format, table.columns);
    LongValues longValues(file);
    RowPages data(file, definitionPage);
    RowEncoder encoder(format, table.name, definition, longValues);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto older = table.olderRows.find(i);
        data.add(encoder.encode(table.rows[i], i + 1, older == table.olderRows.end() ? 0 : older->second));
    }

    // Two maps per table, each stored as a row among the map pages: the first names the data
    // pages, the second is built from no pages.
    const TableFacts facts{std::uint32_t(table.rows.size()), table.system,
                           maps.add(usageMap(format, data.pages(), table.name)),
                           maps.add(usageMap(format, {}, table.name))};
    // The definition is written last, because it needs the row count and the addresses of both map
    // rows.
    writeTableDefinition(format, file.page(definitionPage), definition, facts);
}

} // namespace

std::vector<std::uint8_t> buildDatabase(const std::vector<Table> &tables, const DatabaseOptions &options)
{
    PageFile file(FileFormat::of(options));
    writeHeaderPage(file.page(file.allocate()), options);
    RowPages maps(file, 0, file.allocate());
    // The catalog must sit on the page readers look for, so the header page and the first map page
    // are taken before it.
    if (file.allocate() != Catalog::DefinitionPage)
        throw WriteError("the catalog must start on page 2");

    std::vector<CatalogEntry> entries;
    for (const Table &table : tables) {
        checkColumnTypes(table);
        entries.push_back({table.name, file.allocate()});
    }

    const std::vector<Row> catalog = catalogRows(entries, options.creationDate);
    writeTable(file, maps, {Catalog::Name, catalogColumns(), catalog, true, {}}, Catalog::DefinitionPage);
    for (std::size_t i = 0; i < tables.size(); ++i)
        writeTable(file, maps,
                   {tables[i].name, tables[i].columns, tables[i].rows, false, tables[i].olderRows},
                   entries[i].definitionPage);
    // Page 0 is left as written. Each later page is keyed together with its own number.
    if (options.databaseKey != 0)
        for (std::uint32_t page = 1; page < file.pageCount(); ++page)
            encoding::applyKey(file.page(page), options.databaseKey, page);
    return file.release();
}

void writeDatabase(const std::string &path, const std::vector<Table> &tables, const DatabaseOptions &options)
{
    const std::vector<std::uint8_t> bytes = buildDatabase(tables, options);
    QSaveFile out(QString::fromStdString(path));
    if (!out.open(QIODevice::WriteOnly))
        throw WriteError("cannot write " + path + ": " + out.errorString().toStdString());
    const auto size = qint64(bytes.size());
    if (out.write(reinterpret_cast<const char *>(bytes.data()), size) != size || !out.commit())
        throw WriteError("cannot write " + path + ": " + out.errorString().toStdString());
}

} // namespace jet::write
