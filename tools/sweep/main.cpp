// divet-sweep: changes every byte of the structures of a Jet file alone, in
// four ways each, and says how divet-export and the program's loader read
// each changed file (sweep.h): refused, failed, unchanged, a field whose
// change makes another consistent table, or a leak.
//   divet-sweep [--password WORD] [--table NAME] [--page-headers] [--data-page] [--long-value-page]
//               [--read-listed] [--check EVERY] DATABASE
// By default it sweeps every page that holds no rows (the header page,
// revealed, and the table definitions) and the table's catalog row;
// --page-headers adds every field the reader reads of the data pages it
// reads, which takes long; --data-page adds the whole first data page of
// the table, --long-value-page the first page of its long values. It
// prints every leak, the figures, the refusals by the rule they name and
// the list of fields whose change makes another consistent table. --check
// reads every EVERYth change decided without reading the table through, to
// see that the shortcut holds. --password and --table are divet-export's:
// the loader reads the table it always reads, with the program's password.
// Exit status: 0 without leaks, 1 with, 2 for wrong arguments.

#include "divetconfig.h"
#include "jet/read/rules.h"
#include "database/databaseerror.h"
#include "errors/fatalerror.h"
#include "tools/sweep/sweep.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using namespace sweep;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString readingText(const Reading &reading, const Reading &sound)
{
    if (reading.error)
        return QString::number(reading.error);
    return reading.digest == sound.digest ? QStringLiteral("same") : QStringLiteral("other");
}

QString describe(const Result &result, const Sweeper &sweeper)
{
    const Change &change = result.change;
    QString line = QStringLiteral("byte 0x%1 (page %2): %3: 0x%4 -> 0x%5 (%6)")
                       .arg(change.offset, 0, 16)
                       .arg(change.offset / sweeper.fields().format().pageSize)
                       .arg(result.field ? result.field->name : QStringLiteral("read by no reader"))
                       .arg(sweeper.soundByte(change.offset), 2, 16, QLatin1Char('0'))
                       .arg(change.value, 2, 16, QLatin1Char('0'))
                       .arg(QLatin1String(change.how));
    const TableReadings &sound = sweeper.soundReadings();
    if (result.readThrough)
        line += QStringLiteral(": divet-export %1, loaders %2 (Turkish), %3 (English)")
                    .arg(readingText(result.readings.exported, sound.exported),
                         readingText(result.readings.turkish, sound.turkish),
                         readingText(result.readings.english, sound.english));
    return line;
}

// Every page without rows, the catalog row, and if asked every field of
// the data pages, the first data page and the first long-value page.
std::vector<qsizetype> bytesToSweep(const FieldMap &fields, bool pageHeaders, bool dataPage, bool longValuePage)
{
    std::vector<qsizetype> bytes = fields.bytesOfPagesAndCatalogRow(fields.pagesWithoutRows());
    std::set<qsizetype> withFields(bytes.begin(), bytes.end());
    if (pageHeaders)
        for (const Field &field : fields.fields())
            if (field.page != 0)
                for (qsizetype at = field.start; at < field.start + field.size; ++at)
                    withFields.insert(at);
    std::vector<quint32> pages;
    if (dataPage)
        pages.push_back(fields.tablePages().front());
    if (longValuePage && !fields.longValuePages().empty())
        pages.push_back(fields.longValuePages().front());
    for (const qsizetype at : fields.bytesOfPages(pages))
        withFields.insert(at);
    return {withFields.begin(), withFields.end()};
}

void printFigures(const Figures &figures, qint64 milliseconds, int checkEvery)
{
    say(QStringLiteral("changes tried: %1 (%2 read through, %3 s)")
            .arg(figures.tried)
            .arg(figures.readThrough)
            .arg(double(milliseconds) / 1000, 0, 'f', 1));
    for (const Outcome outcome : {Outcome::Refused, Outcome::Failed, Outcome::Unchanged, Outcome::Listed, Outcome::Leak}) {
        const auto found = figures.outcomes.find(outcome);
        say(QStringLiteral("  %1: %2")
                .arg(QLatin1String(outcomeName(outcome)))
                .arg(found == figures.outcomes.end() ? 0 : found->second));
    }
    for (const auto &[error, count] : figures.failures)
        say(QStringLiteral("    failed with %1: %2")
                .arg(error ? QString::number(error) : QStringLiteral("the catalog's error (3078)"))
                .arg(count));
    for (const auto &[rule, count] : figures.refusedBy)
        say(QStringLiteral("    refused, %1: %2")
                .arg(rule ? QLatin1String(jet::read::sentence(*rule)) : QLatin1String("no rule named"))
                .arg(count));
    for (const auto &[change, count] : figures.listed)
        say(QStringLiteral("    listed, %1: %2").arg(change).arg(count));
    if (checkEvery > 0)
        say(QStringLiteral("shortcuts checked by reading through: %1, wrong: %2")
                .arg(figures.checked)
                .arg(figures.shortcutsWrong));
    say(QStringLiteral("fields whose change makes another consistent table:"));
    for (const ListedField &listed : listedFields())
        say(QStringLiteral("  %1, %2: %3")
                .arg(QLatin1String(fieldKindName(listed.kind)), QLatin1String(listed.change),
                     QLatin1String(listed.reason)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Changes every byte of a Jet file's structures and reads it."));
    parser.addHelpOption();
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The database password."),
                                            QStringLiteral("word"), QString::fromUtf8(divet::config::databasePassword));
    const QCommandLineOption tableOption(QStringLiteral("table"), QStringLiteral("The table read."),
                                         QStringLiteral("name"), QStringLiteral("divet"));
    const QCommandLineOption headersOption(QStringLiteral("page-headers"),
                                           QStringLiteral("Also every data page's header and row offsets."));
    const QCommandLineOption dataPageOption(QStringLiteral("data-page"),
                                            QStringLiteral("Also every byte of the table's first data page."));
    const QCommandLineOption longValuePageOption(
        QStringLiteral("long-value-page"), QStringLiteral("Also every byte of the first page of the table's long values."));
    const QCommandLineOption listedOption(QStringLiteral("read-listed"),
                                          QStringLiteral("Read changes in listed fields through too."));
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Read every nth change decided by a shortcut through."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions(
        {passwordOption, tableOption, headersOption, dataPageOption, longValuePageOption, listedOption, checkOption});
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The sound database file."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QFile in(parser.positionalArguments().first());
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(in.fileName()));
        return 2;
    }
    const int checkEvery = parser.value(checkOption).toInt();
    try {
        Sweeper sweeper(in.readAll(), parser.value(passwordOption), parser.value(tableOption),
                        parser.isSet(listedOption));
        const TableReadings &sound = sweeper.soundReadings();
        if (sound.exported.error || sound.turkish.error || sound.english.error) {
            std::fprintf(stderr, "the file itself is not read whole\n");
            return 2;
        }
        const std::vector<qsizetype> bytes = bytesToSweep(sweeper.fields(), parser.isSet(headersOption),
                                                          parser.isSet(dataPageOption),
                                                          parser.isSet(longValuePageOption));
        QString also;
        if (parser.isSet(headersOption))
            also += QStringLiteral(", every data page's fields");
        if (parser.isSet(dataPageOption))
            also += QStringLiteral(", data page %1").arg(sweeper.fields().tablePages().front());
        if (parser.isSet(longValuePageOption) && !sweeper.fields().longValuePages().empty())
            also += QStringLiteral(", long-value page %1").arg(sweeper.fields().longValuePages().front());
        say(QStringLiteral("%1: table %2, %3 pages without rows, its catalog row%4: %5 bytes")
                .arg(in.fileName(), parser.value(tableOption))
                .arg(sweeper.fields().pagesWithoutRows().size())
                .arg(also)
                .arg(bytes.size()));
        QElapsedTimer timer;
        timer.start();
        const Figures figures = sweepBytes(sweeper, bytes, checkEvery, [&](const Result &result, const char *shortcutWas) {
            say((shortcutWas ? QStringLiteral("shortcut wrong (it said %1): ").arg(QLatin1String(shortcutWas))
                             : QStringLiteral("leak: "))
                + describe(result, sweeper));
        });
        printFigures(figures, timer.elapsed(), checkEvery);
        const auto leaks = figures.outcomes.find(Outcome::Leak);
        return (leaks != figures.outcomes.end() && leaks->second > 0) || figures.shortcutsWrong > 0 ? 1 : 0;
    } catch (const FatalError &error) {
        std::fprintf(stderr, "%d %s\n", error.number(), qPrintable(error.description()));
        return 2;
    } catch (const jet::read::ReadError &error) {
        const FatalError fatal = databaseError(error, QStringLiteral("sound.mdb"));
        std::fprintf(stderr, "%d %s\n", fatal.number(), qPrintable(fatal.description()));
        return 2;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
