/*
 * Answers the command line before any window exists. With no arguments it returns nothing at once.
 * Otherwise a short-lived core application parses them: help or version is printed to standard
 * output with status 0, and anything refused goes to standard error with status 2. Arguments that
 * ask for neither return nothing, so the program starts.
 */
#include "windows/commandline.h"

#include "divetconfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

int refuse(const QString &reason)
{
    QTextStream(stderr) << "divet: " << reason << " Try 'divet --help'." << Qt::endl;
    return 2;
}

} // namespace

std::optional<int> CommandLine::answer(int argc, char **argv)
{
    // argc counts the program's own name, so 1 means no arguments, and the parser is skipped.
    if (argc <= 1)
        return std::nullopt;

    // A core application only: no windowing system, so this works without a
    // display. It is gone again before the program's own application starts.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("divet"));
    QCoreApplication::setApplicationVersion(QLatin1String(divet::config::version));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Divet reads the Quran in Turkish and English translation.\n"
                       "Started without options, it opens the sura list and the reader."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOptions({help, version});

    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    // Any plain word is refused, and only the first is named: "foo bar" reports 'foo'.
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // Help is checked before version, so -h -v prints only the help.
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "divet " << divet::config::version << Qt::endl;
        return 0;
    }
    return std::nullopt;
}
