/*
 * Reads a whole Jet table back for tests. The file's bytes go to DatabaseTable, which gives the
 * column names and row values, while the column types are parsed separately from the header,
 * catalog and table definition. Each value becomes text and Null stays a null QString; a
 * FatalError becomes the error string.
 */
#include "tests/common/jetreadertable.h"

#include "database/databasetable.h"
#include "errors/fatalerror.h"
#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/tabledefinition.h"
#include "textdata/fieldconversion.h"

#include <QFile>

namespace {

QList<int> columnTypes(const QByteArray &bytes, const QString &table)
{
    const jet::read::Pages pages(bytes, jet::Format::of(*jet::read::headerVersion(bytes)));
    // The header's code page, mapped to a Jet 3 code page, serves both to find the table's name in
    // the catalog and to read its definition.
    const int codePage = jet::text::jet3CodePage(jet::read::headerCodePage(bytes));
    QList<int> types;
    for (const jet::read::ColumnDefinition &column :
         jet::read::TableDefinition::read(pages, jet::read::findTable(pages, codePage, table).page, codePage).columns)
        types << int(column.type);
    return types;
}

} // namespace

JetReaderTable readWithJetReader(const QString &file, const QString &table, const QString &password)
{
    JetReaderTable result;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read %1").arg(file);
        return result;
    }
    const QByteArray bytes = in.readAll();
    try {
        DatabaseTable rows(bytes, file, password, table);
        result.columns = rows.columnNames();
        result.columnTypes = columnTypes(bytes, table);
        for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
            QStringList row;
            for (const QString &column : std::as_const(result.columns)) {
                const FieldValue value = rows.value(column);
                // Null (monostate) gives a null QString, so it stays distinct from empty text.
                row << (std::holds_alternative<std::monostate>(value) ? QString() : FieldConversion::toText(value));
            }
            result.rows << row;
        }
    } catch (const FatalError &error) {
        result.error = QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
    }
    return result;
}
