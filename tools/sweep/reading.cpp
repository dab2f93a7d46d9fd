#include "tools/sweep/reading.h"

#include "errors/fatalerror.h"
#include "database/databasetable.h"
#include "textdata/datapack.h"
#include "tools/export/tableexport.h"

#include <QCryptographicHash>

namespace sweep {
namespace {

const QString Path = QStringLiteral("sweep.mdb");

QString column(DivetTable::Column which)
{
    return QLatin1StringView(DivetTable::ColumnNames[which]);
}

void add(QCryptographicHash &hash, const FieldValue &value)
{
    const char kind = char(value.index());
    hash.addData(QByteArrayView(&kind, 1));
    if (const auto *text = std::get_if<QString>(&value))
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(text->utf16()), text->size() * 2));
    else if (const auto *number = std::get_if<double>(&value))
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(number), sizeof(*number)));
}

template <typename Read>
Reading reading(Read &&read)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    Reading result;
    try {
        read(hash);
    } catch (const FatalError &error) {
        result.error = error.number();
    }
    result.digest = hash.result();
    return result;
}

// LoadVerses and then LoadSuras of one language, as they read the table:
// each opens it afresh, moves to its first row and reads its rows in order,
// each cell by its column's name.
Reading readAsTheLoaders(const QByteArray &file, const QString &password, const QString &table,
                         DivetTable::Column text, DivetTable::Column name)
{
    return reading([&](QCryptographicHash &hash) {
        {
            DatabaseTable rows(file, Path, password, table);
            rows.rewindToFirstRow();
            for (int row = 0; row < DataPack::Verses; ++row) {
                add(hash, rows.value(column(text)));
                rows.moveNext();
            }
        }
        DatabaseTable rows(file, Path, password, table);
        rows.rewindToFirstRow();
        for (int row = 0; row < DataPack::Suras; ++row) {
            for (const DivetTable::Column each : {name, DivetTable::Length, DivetTable::Location})
                add(hash, rows.value(column(each)));
            rows.moveNext();
        }
    });
}

} // namespace

bool TableReadings::refused() const
{
    constexpr int Unrecognized = 3343;
    return exported.error == Unrecognized && turkish.error == Unrecognized && english.error == Unrecognized;
}

bool TableReadings::failed() const
{
    return exported.error != 0 && turkish.error != 0 && english.error != 0;
}

TableReadings readTable(const QByteArray &file, const QString &password, const QString &table)
{
    TableReadings readings;
    readings.exported = reading([&](QCryptographicHash &hash) {
        exportTable(file, Path, password, table, [&](const QByteArray &line) { hash.addData(line); });
    });
    readings.turkish = readAsTheLoaders(file, password, table, DivetTable::Ayet, DivetTable::Sure);
    readings.english = readAsTheLoaders(file, password, table, DivetTable::Verse, DivetTable::Sura);
    return readings;
}

} // namespace sweep
