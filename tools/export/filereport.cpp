/*
 * Turns a whole database into report lines. listTables opens the file and writes the name of each
 * catalog table that is not a system table. checkDatabase runs the file check and writes one
 * checkLine per table. The reading runs inside translated(), which turns the reader's ReadError
 * into the program's error naming the path. Errors raised later, while lines are written, pass
 * through unchanged.
 */
#include "tools/export/filereport.h"

#include "database/databaseerror.h"
#include "jet/read/catalog.h"
#include "jet/read/jetfile.h"

#include <QStringList>

namespace {

// Returns whatever read returns; only a ReadError is converted, and any other exception passes
// through as it is.
template <typename Read>
auto translated(const QString &path, Read &&read)
{
    try {
        return read();
    } catch (const jet::read::ReadError &error) {
        throw databaseError(error, path);
    }
}

QByteArray line(const QString &text)
{
    return (text + QLatin1Char('\n')).toUtf8();
}

} // namespace

void listTables(const QByteArray &database, const QString &path, const QString &password,
                const std::function<void(const QByteArray &line)> &writeLine)
{
    const std::vector<jet::read::CatalogTable> tables = translated(path, [&] {
        jet::read::JetFile file(database, password);
        // The catalog is moved out because the file is a local that ends with the lambda.
        return jet::read::catalogTables(file.pages, std::move(file.catalog), file.codePage);
    });
    for (const jet::read::CatalogTable &table : tables)
        if (!table.isSystem())
            writeLine(line(table.name));
}

bool checkDatabase(const QByteArray &database, const QString &path, const QString &password,
                   const std::function<void(const QByteArray &line)> &writeLine)
{
    const std::vector<jet::read::TableCheck> tables =
        translated(path, [&] { return jet::read::checkFile(database, password); });
    bool allRead = true;
    // Goes on past a failing table so that every table gets its line; the result turns false if
    // any table does not read.
    for (const jet::read::TableCheck &table : tables) {
        writeLine(line(checkLine(table)));
        allRead = allRead && table.reads();
    }
    return allRead;
}

QString checkLine(const jet::read::TableCheck &table)
{
    QStringList faults;
    for (const jet::read::ReadError &fault : table.faults)
        faults << (fault.reason().isEmpty() ? QString::fromUtf8(fault.what()) : fault.reason());
    return table.name + QLatin1String(": ") + (faults.isEmpty() ? QStringLiteral("reads") : faults.join(QLatin1String("; ")));
}
