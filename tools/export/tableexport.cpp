#include "tools/export/tableexport.h"

#include "jet/read/recordset.h"
#include "textdata/fieldconversion.h"

namespace {

QString quoted(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString field(const FieldValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    if (const auto *text = std::get_if<QString>(&value))
        return quoted(*text);
    return FieldConversion::toText(value);
}

// A column name stands bare unless it holds what would split the line.
QString headerField(const QString &name)
{
    const bool plain = !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('"'))
        && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
    return plain ? name : quoted(name);
}

} // namespace

QString exportTable(const QByteArray &database, const QString &path, const QString &password, const QString &table)
{
    JetRecordset rows(database, path, password, table);
    const QStringList columns = rows.columnNames();
    QStringList header;
    for (const QString &column : columns)
        header << headerField(column);
    QString csv = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext()) {
        QStringList line;
        for (const QString &column : columns)
            line << field(rows.value(column));
        csv += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}
