// The sweep over the verse table's definition page and its catalog row, in
// the Jet 4 and the Jet 3 pack, and over a fixed sample of the bytes of the
// header page (revealed), the table's first data page and the first page of
// its long values: each byte set to 0, to 0xFF, its lowest and its highest
// bit flipped, each change alone, and the file read as divet-export and the
// loader read it (tools/sweep). Each change must be
// refused, fail with another error (such as a password that no longer
// matches), read as the pack reads, or lie in a field on the written list of
// those whose change makes another consistent table. Anything else, a
// table read as something else with no error or refused by divet-export and
// read by the loaders, fails the test, named by its byte, field and value.

#include "divetconfig.h"
#include "tools/sweep/sweep.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray pack(const QString &folder)
{
    QFile file(folder + QStringLiteral("/divette.mdb"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the build has made no data pack in %s", qPrintable(folder));
    return file.readAll();
}

QString described(const sweep::Result &result, const sweep::Sweeper &sweeper)
{
    return QStringLiteral("byte 0x%1, %2: 0x%3 -> 0x%4 (%5): divet-export %6, loaders %7 and %8")
        .arg(result.change.offset, 0, 16)
        .arg(result.field ? result.field->name : QStringLiteral("read by no reader"))
        .arg(sweeper.soundByte(result.change.offset), 2, 16, QLatin1Char('0'))
        .arg(result.change.value, 2, 16, QLatin1Char('0'))
        .arg(QLatin1String(result.change.how))
        .arg(result.readings.exported.error)
        .arg(result.readings.turkish.error)
        .arg(result.readings.english.error);
}

// One change in so many decided without reading the table through is read
// through as well, to see that the shortcut told the truth.
constexpr int CheckEvery = 200;

// Of the header, data and long-value pages, every so many bytes: a stride
// that meets the fields of a page at ever other places.
constexpr int SampleEvery = 61;

enum class Part { DefinitionAndCatalogRow, PagesSampled };

} // namespace

Q_DECLARE_METATYPE(Part)

class JetSweepTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsRefusedOrConsistent_data();
    void everyChangeIsRefusedOrConsistent();
};

void JetSweepTest::everyChangeIsRefusedOrConsistent_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<Part>("part");
    const QString jet4 = qEnvironmentVariable("DIVET_PROGRAM_FOLDER");
    const QString jet3 = QStringLiteral(DIVET_JET3_PACK_FOLDER);
    QTest::newRow("Jet 4, definition and catalog row") << jet4 << Part::DefinitionAndCatalogRow;
    QTest::newRow("Jet 3, definition and catalog row") << jet3 << Part::DefinitionAndCatalogRow;
    QTest::newRow("Jet 4, header, data and long-value pages") << jet4 << Part::PagesSampled;
    QTest::newRow("Jet 3, header, data and long-value pages") << jet3 << Part::PagesSampled;
}

void JetSweepTest::everyChangeIsRefusedOrConsistent()
{
    QFETCH(QString, folder);
    QFETCH(Part, part);
    sweep::Sweeper sweeper(pack(folder), QString::fromUtf8(divet::config::databasePassword), QStringLiteral("divet"),
                           false);
    const sweep::TableReadings &sound = sweeper.soundReadings();
    QCOMPARE(sound.exported.error, 0);
    QCOMPARE(sound.turkish.error, 0);
    QCOMPARE(sound.english.error, 0);

    const sweep::FieldMap &fields = sweeper.fields();
    std::vector<qsizetype> bytes;
    if (part == Part::DefinitionAndCatalogRow) {
        bytes = fields.bytesOfPagesAndCatalogRow(fields.tableDefinition());
    } else {
        QVERIFY(!fields.tablePages().empty() && !fields.longValuePages().empty());
        const std::vector<qsizetype> pages =
            fields.bytesOfPages({0, fields.tablePages().front(), fields.longValuePages().front()});
        for (std::size_t i = 0; i < pages.size(); i += SampleEvery)
            bytes.push_back(pages[i]);
    }

    QStringList leaks;
    const sweep::Figures figures =
        sweep::sweepBytes(sweeper, bytes, CheckEvery, [&](const sweep::Result &result, const char *shortcutWas) {
            leaks << (shortcutWas ? QStringLiteral("shortcut said %1: ").arg(QLatin1String(shortcutWas)) : QString())
                    + described(result, sweeper);
        });
    const auto count = [&](sweep::Outcome outcome) {
        const auto found = figures.outcomes.find(outcome);
        return found == figures.outcomes.end() ? 0 : found->second;
    };
    qInfo("%d changes: %d refused, %d failed otherwise, %d unchanged, %d in listed fields; %d read through",
          figures.tried, count(sweep::Outcome::Refused), count(sweep::Outcome::Failed),
          count(sweep::Outcome::Unchanged), count(sweep::Outcome::Listed), figures.readThrough);
    QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("%1 leaks:\n").arg(leaks.size()) + leaks.mid(0, 20).join('\n')));
}

QTEST_GUILESS_MAIN(JetSweepTest)
#include "sweep_test.moc"
