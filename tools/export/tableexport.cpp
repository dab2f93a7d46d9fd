/*
 * Writes one table as CSV. The header comes from the column names, then one line per row as the
 * cursor moves from first to last. Each line is converted to UTF-8 and handed to writeLine at
 * once, so rows are never gathered in memory.
 */
#include "tools/export/tableexport.h"

#include "database/databasetable.h"
#include "tools/export/valuetext.h"

namespace {

// A column name stands bare unless it holds what would split the line.
QString headerField(const QString &name)
{
    // Any comma, double quote, CR or LF forces quoting: a column named a,b is written as "a,b".
    const bool plain = !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('"'))
        && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
    return plain ? name : quoted(name);
}

} // namespace

void exportTable(const QByteArray &database, const QString &path, const QString &password, const QString &table,
                 const std::function<void(const QByteArray &line)> &writeLine)
{
    DatabaseTable rows(database, path, password, table);
    const QStringList columns = rows.columnNames();
    QStringList header;
    for (const QString &column : columns)
        header << headerField(column);
    writeLine((header.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    // The loop ends when moveFirst or moveNext reports no row; cells are read by index in the
    // header's column order.
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        QString line;
        for (qsizetype column = 0; column < columns.size(); ++column) {
            if (column > 0)
                line += QLatin1Char(',');
            line += csvField(rows.exactValue(column));
        }
        line += QLatin1Char('\n');
        writeLine(line.toUtf8());
    }
}
