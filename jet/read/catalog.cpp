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

// The index of a column of the catalog, which must have its usual type.
qsizetype catalogColumn(const Pages &pages, const TableDefinition &catalog, QLatin1StringView name,
                        ColumnType type)
{
    for (qsizetype i = 0; i < catalog.columns.size(); ++i)
        if (nameKey(catalog.columns[i].name) == nameKey(name)) {
            if (catalog.columns[i].type != type)
                pages.refuse();
            return i;
        }
    pages.refuse();
}

} // namespace

quint32 findTable(const Pages &pages, int codePage, const QString &name)
{
    return findTable(pages, TableDefinition::read(pages, Catalog::DefinitionPage, codePage), codePage, name);
}

quint32 findTable(const Pages &pages, TableDefinition catalogDefinition, int codePage,
                              const QString &name)
{
    TableScan catalog(pages, std::move(catalogDefinition));
    const TableDefinition &definition = catalog.definition();
    const qsizetype idColumn = catalogColumn(pages, definition, QLatin1StringView("Id"), ColumnType::LongInteger);
    const qsizetype parentColumn =
        catalogColumn(pages, definition, QLatin1StringView("ParentId"), ColumnType::LongInteger);
    const qsizetype nameColumn = catalogColumn(pages, definition, QLatin1StringView("Name"), ColumnType::Text);
    const qsizetype typeColumn = catalogColumn(pages, definition, QLatin1StringView("Type"), ColumnType::Integer);
    ValueReader values(pages, codePage, catalog.memos());
    const auto valueOf = [&](qsizetype column) {
        return values.value(definition.columns[column], catalog.cells()[std::size_t(column)]);
    };
    const QString wanted = nameKey(name);

    // Every table's definition page, and the one of the table named.
    std::vector<quint32> tablePages;
    std::optional<quint32> found;
    while (catalog.next()) {
        if (valueOf(typeColumn) != Value(std::int16_t(Catalog::TableObject)))
            continue;
        const Value id = valueOf(idColumn);
        if (!std::holds_alternative<std::int32_t>(id))
            pages.refuse();
        const quint32 page = quint32(std::get<std::int32_t>(id)) & Catalog::ObjectPageMask;
        tablePages.push_back(page);
        if (valueOf(parentColumn) != Value(std::int32_t(Catalog::TablesContainer)))
            continue;
        const Value objectName = valueOf(nameColumn);
        const auto *text = std::get_if<QString>(&objectName);
        if (!text || nameKey(*text) != wanted)
            continue;
        if (found)
            pages.refuse();
        found = page;
    }
    if (!found)
        throw ReadError(ReadError::Kind::TableNotFound, name);
    // The catalog's own page is the catalog's, read by its own name.
    const bool catalogsPage = *found == Catalog::DefinitionPage;
    if (catalogsPage != (wanted == nameKey(QLatin1StringView(Catalog::Name)))
        || std::count(tablePages.begin(), tablePages.end(), *found) > 1)
        pages.refuse();
    return *found;
}

} // namespace jet::read
