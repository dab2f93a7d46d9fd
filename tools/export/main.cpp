// divet-export: prints one table of a Jet database as CSV, read by exactly
// the reader the program uses, to set it beside other readers.
//   divet-export [--password WORD] DATABASE TABLE
// A file the reader refuses: its error number and text on stderr, exit 1.

#include "errors/fatalerror.h"
#include "textdata/databasefile.h"
#include "tools/export/tableexport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints one table of a Jet database as CSV."));
    parser.addHelpOption();
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The database password."),
                                            QStringLiteral("word"));
    parser.addOption(passwordOption);
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file."));
    parser.addPositionalArgument(QStringLiteral("table"), QStringLiteral("The table to print."));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        parser.showHelp(2);

    try {
        const QString path = QFileInfo(arguments[0]).absoluteFilePath();
        const DatabaseFile file(path);
        const QByteArray csv = exportTable(file.contents(), path, parser.value(passwordOption), arguments[1]).toUtf8();
        std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const FatalError &error) {
        std::fprintf(stderr, "%d %s\n", error.number(), error.description().toUtf8().constData());
        return 1;
    }
}
