// divet-export: prints one table of a Jet database as CSV, read by exactly
// the reader the program uses, to set it beside other readers; without a
// table, the database's user tables or a check of the whole file.
//   divet-export [--password WORD] DATABASE TABLE   the table as CSV
//   divet-export [--password WORD] DATABASE         its user tables, one a line
//   divet-export --check [--password WORD] DATABASE every table, "NAME: reads"
//                                                   or why not, one a line
// Rows are printed as they are read. Whatever stops it ends with one line on
// stderr and exit status 1: a file the reader refuses (its error number and
// text, and for a damaged file a second line with the rule it breaks and
// where), output that can't be written, memory that runs out. A check ends
// with status 1 when any table doesn't read. Wrong arguments end with
// status 2.

#include "errors/fatalerror.h"
#include "tools/export/filereport.h"
#include "tools/export/tableexport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <new>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The engine's own limit on the size of a database.
constexpr qint64 LargestDatabase = qint64(2) << 30;

struct OutputFailed {};

QByteArray readDatabase(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DatabaseError::fileNotFound(path);
    // Only a regular file: a FIFO or a device would keep the tool waiting.
    if (!info.isFile())
        throw DatabaseError::cannotOpenFile(path);
    if (info.size() > LargestDatabase)
        throw DatabaseError::unrecognizedFormat(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError::cannotOpenFile(path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DatabaseError::cannotOpenFile(path);
    return bytes;
}

void writeOut(const QByteArray &line)
{
    if (std::fwrite(line.constData(), 1, size_t(line.size()), stdout) != size_t(line.size()))
        throw OutputFailed();
}

// The bytes as written, on every system: Windows' text mode would turn each
// line feed, the ones inside texts too, into a carriage return and a line
// feed.
void writeBytesUnchanged()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

int failed(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

// The error's number and description, then, where it knows why (a damaged
// database: the rule broken and where), that on a line of its own.
int failed(const FatalError &error)
{
    const QString line = QStringLiteral("%1 %2").arg(error.number()).arg(error.description());
    return failed(error.details().isEmpty() ? line : line + QLatin1Char('\n') + error.details());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints one table of a Jet database as CSV; without a table, its user tables, one a line.\n"
        "With --check and no table, reads every table whole, the system tables too, and prints one line per "
        "table: its name and \"reads\" or why not; the exit status is 0 only when every table reads."));
    parser.addHelpOption();
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The database password."),
                                            QStringLiteral("word"));
    parser.addOption(passwordOption);
    const QCommandLineOption checkOption(QStringLiteral("check"), QStringLiteral("Check the whole file."));
    parser.addOption(checkOption);
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file."));
    parser.addPositionalArgument(QStringLiteral("table"), QStringLiteral("The table to print."), QStringLiteral("[table]"));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    const bool check = parser.isSet(checkOption);
    if (arguments.size() != 1 && (arguments.size() != 2 || check))
        parser.showHelp(2);
    writeBytesUnchanged();
#ifdef SIGPIPE
    // A reader that went away is a write that fails, not the end of the tool.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    try {
        const QString path = QFileInfo(arguments[0]).absoluteFilePath();
        const QByteArray database = readDatabase(path);
        const QString password = parser.value(passwordOption);
        bool allRead = true;
        if (check)
            allRead = checkDatabase(database, path, password, writeOut);
        else if (arguments.size() == 1)
            listTables(database, path, password, writeOut);
        else
            exportTable(database, path, password, arguments[1], writeOut);
        if (std::fflush(stdout) != 0)
            throw OutputFailed();
        return allRead ? 0 : 1;
    } catch (const FatalError &error) {
        return failed(error);
    } catch (const OutputFailed &) {
        return failed(QStringLiteral("The output could not be written."));
    } catch (const std::bad_alloc &) {
        return failed(FatalError::outOfMemory());
    } catch (const std::exception &error) {
        return failed(QString::fromLocal8Bit(error.what()));
    }
}
