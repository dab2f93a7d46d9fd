#include "jet/read/catalog.h"

#include "errors/fatalerror.h"
#include "jet/format/codes.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

using namespace jet;

namespace {

// The index of a column of the catalog, which must have its usual type.
qsizetype catalogColumn(const JetPages &pages, const JetTableDefinition &catalog, QLatin1StringView name,
                        ColumnType type)
{
    for (qsizetype i = 0; i < catalog.columns.size(); ++i)
        if (catalog.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            if (catalog.columns[i].type != type)
                pages.refuse();
            return i;
        }
    pages.refuse();
}

} // namespace

quint32 JetCatalog::findTable(const JetPages &pages, int codePage, const QString &name)
{
    return findTable(pages, JetTableDefinition::read(pages, Catalog::DefinitionPage, codePage), codePage, name);
}

quint32 JetCatalog::findTable(const JetPages &pages, JetTableDefinition catalogDefinition, int codePage,
                              const QString &name)
{
    JetTableScan catalog(pages, std::move(catalogDefinition));
    const JetTableDefinition &definition = catalog.definition();
    const qsizetype idColumn = catalogColumn(pages, definition, QLatin1StringView("Id"), ColumnType::LongInteger);
    const qsizetype nameColumn = catalogColumn(pages, definition, QLatin1StringView("Name"), ColumnType::Text);
    const qsizetype typeColumn = catalogColumn(pages, definition, QLatin1StringView("Type"), ColumnType::Integer);
    JetValueReader values(pages, codePage);
    const auto valueOf = [&](qsizetype column) {
        return values.value(definition.columns[column], catalog.cells()[std::size_t(column)]);
    };
    while (catalog.next()) {
        if (valueOf(typeColumn) != FieldValue(double(Catalog::TableObject)))
            continue;
        const FieldValue objectName = valueOf(nameColumn);
        const auto *text = std::get_if<QString>(&objectName);
        if (!text || text->compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const FieldValue id = valueOf(idColumn);
        if (!std::holds_alternative<double>(id))
            pages.refuse();
        return quint32(qint32(std::get<double>(id))) & Catalog::ObjectPageMask;
    }
    throw DatabaseError::tableNotFound(name);
}
