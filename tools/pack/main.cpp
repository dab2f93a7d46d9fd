// divet-pack: builds the reader's data pack (divette.mdb and sureler.dat)
// from the quran-json package, with a settings file divet.dat that starts
// the reader in a default language.

#include "tools/pack/packbuilder.h"
#include "tools/pack/packerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMap>
#include <QTextStream>

namespace {

// Prints the line on stderr after the tool's name and returns code, so that each caller can return
// fail(...) straight from main.
int fail(const QString &line, int code)
{
    QTextStream(stderr) << "divet-pack: " << line << Qt::endl;
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds divette.mdb and sureler.dat from the quran-json package, and "
                       "divet.dat naming the default language unless the output folder has one."));
    parser.addHelpOption();
    // DIVET_QURAN_JSON_DEFAULT must expand to a string literal, since QStringLiteral needs one.
    const QCommandLineOption packageOption(
        QStringLiteral("package"), QStringLiteral("The quran-json package folder."),
        QStringLiteral("folder"), QStringLiteral(DIVET_QURAN_JSON_DEFAULT));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("The folder that receives the pack."),
                                          QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption languagesOption(
        QStringLiteral("verse-languages"),
        QStringLiteral("Two language codes: the first fills \"sure\" and \"Ayet\", the second "
                       "\"Sura\" and \"Verse\"."),
        QStringLiteral("first,second"), QStringLiteral("tr,en"));
    const QCommandLineOption depfileOption(QStringLiteral("depfile"),
                                           QStringLiteral("Lists the files read, for the build."),
                                           QStringLiteral("file"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("jet4 (Access 2000, the default) or jet3 (Access 97, text in code page 1254)."),
        QStringLiteral("format"), QStringLiteral("jet4"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("The language divet.dat starts the reader in: Turkish or English."),
        QStringLiteral("language"), QStringLiteral("Turkish"));
    const QCommandLineOption verseNumbersOption(
        QStringLiteral("verse-numbers"),
        QStringLiteral("yes (the default) writes each verse's number in front of its text, "
                       "\"26. ...\", and a group's range where neighbouring verses share one "
                       "text, \"26-27. ...\"; no leaves the texts as the package has them."),
        QStringLiteral("yes|no"), QStringLiteral("yes"));
    const QCommandLineOption encodeOption(
        QStringLiteral("encode"),
        QStringLiteral("Writes divette.mdb encoded, as Access's \"Encode database\" leaves it."));
    const QCommandLineOption settingOnlyOption(QStringLiteral("setting-only"),
                                               QStringLiteral("Writes divet.dat alone."));
    // QCommandLineParser lists the options in its help text in the order they are added.
    parser.addOptions({packageOption, outputOption, languagesOption, depfileOption, languageOption,
                       settingOnlyOption, formatOption, verseNumbersOption, encodeOption});

    // parse() is used rather than process(), so that a bad option ends through fail() with status
    // 2 and not through Qt's own exit.
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText(), 2);
    // With parse(), help is not handled by Qt, so it is shown here; showHelp ends the program with
    // status 0.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    // The tool takes options only, so any positional argument is a usage error.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()), 2);

    // The codes are split on the comma and trimmed further down, so "tr, en" works, while "tr"
    // alone or "tr,en,ar" is refused.
    const QStringList languages = parser.value(languagesOption).split(QLatin1Char(','));
    if (languages.size() != 2)
        return fail(QStringLiteral("--verse-languages takes two codes such as tr,en"), 2);

    // The language name maps to the title word stored in divet.dat; its keys are the only values
    // --language accepts.
    const QMap<QString, QString> titleWords{{QStringLiteral("Turkish"), QStringLiteral("Divet")},
                                            {QStringLiteral("English"), QStringLiteral("Dovet")}};
    const QString language = parser.value(languageOption);
    if (!titleWords.contains(language))
        return fail(QStringLiteral("--language takes Turkish or English, not \"%1\"").arg(language), 2);

    const QString format = parser.value(formatOption);
    if (format != QLatin1String("jet4") && format != QLatin1String("jet3"))
        return fail(QStringLiteral("--format takes jet4 or jet3, not \"%1\"").arg(format), 2);

    const QString verseNumbers = parser.value(verseNumbersOption);
    if (verseNumbers != QLatin1String("yes") && verseNumbers != QLatin1String("no"))
        return fail(QStringLiteral("--verse-numbers takes yes or no, not \"%1\"").arg(verseNumbers), 2);

    PackRequest request;
    // The choice strings, already checked, become typed fields: "yes" becomes true, and "jet3"
    // picks Jet3 while anything else picks Jet4.
    request.verseNumbers = verseNumbers == QLatin1String("yes");
    request.format = format == QLatin1String("jet3") ? jet::Version::Jet3 : jet::Version::Jet4;
    request.encoded = parser.isSet(encodeOption);
    request.titleWord = titleWords.value(language);
    request.packageFolder = parser.value(packageOption);
    request.outputFolder = parser.value(outputOption);
    // Trimmed so that spaces around the comma are ignored.
    request.firstLanguage = languages[0].trimmed();
    request.secondLanguage = languages[1].trimmed();
    request.depfile = parser.value(depfileOption);
    try {
        // --setting-only skips the package altogether and only writes divet.dat, which is left
        // alone if it already exists.
        if (parser.isSet(settingOnlyOption))
            writeDefaultSetting(request.outputFolder, request.titleWord);
        else
            buildPack(request);
    } catch (const PackError &error) {
        // Pack faults end with status 1 and usage faults with 2; the line already names the file
        // at fault.
        return fail(error.line(), 1);
    }
    return 0;
}
