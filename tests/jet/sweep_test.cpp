// The sweep over the verse table's definition page and its catalog row, in
// the Jet 4 and the Jet 3 pack: every byte set to 0, to 0xFF, its lowest and
// its highest bit flipped, each change alone, and the file read as
// divet-export and the loaders read it (tools/sweep). Each change must be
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

QString described(const sweep::Result &result, const QByteArray &sound)
{
    return QStringLiteral("byte 0x%1, %2: 0x%3 -> 0x%4 (%5): divet-export %6, loaders %7 and %8")
        .arg(result.change.offset, 0, 16)
        .arg(result.field ? result.field->name : QStringLiteral("row data"))
        .arg(quint8(sound[result.change.offset]), 2, 16, QLatin1Char('0'))
        .arg(result.change.value, 2, 16, QLatin1Char('0'))
        .arg(QLatin1String(result.change.how))
        .arg(result.readings.exported.error)
        .arg(result.readings.turkish.error)
        .arg(result.readings.english.error);
}

// One change in so many decided without reading the table through is read
// through as well, to see that the shortcut told the truth.
constexpr int CheckEvery = 200;

} // namespace

class JetSweepTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsRefusedOrConsistent_data();
    void everyChangeIsRefusedOrConsistent();
};

void JetSweepTest::everyChangeIsRefusedOrConsistent_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("Jet 4") << qEnvironmentVariable("DIVET_PROGRAM_FOLDER");
    QTest::newRow("Jet 3") << QStringLiteral(DIVET_JET3_PACK_FOLDER);
}

void JetSweepTest::everyChangeIsRefusedOrConsistent()
{
    QFETCH(QString, folder);
    const QByteArray sound = pack(folder);
    sweep::Sweeper sweeper(sound, QString::fromUtf8(divet::config::databasePassword), QStringLiteral("divet"), false);
    QCOMPARE(sweeper.sound().exported.error, 0);
    QCOMPARE(sweeper.sound().turkish.error, 0);
    QCOMPARE(sweeper.sound().english.error, 0);

    const sweep::FieldMap &fields = sweeper.fields();
    const qsizetype pageSize = fields.format().pageSize;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{fields.catalogRowStart(), fields.catalogRowEnd()}};
    for (const quint32 page : fields.tableDefinition())
        spans.push_back({qsizetype(page) * pageSize, qsizetype(page + 1) * pageSize});

    QStringList leaks;
    std::map<sweep::Outcome, int> counts;
    int tried = 0;
    for (const auto &[start, end] : spans) {
        for (qsizetype at = start; at < end; ++at) {
            for (const sweep::Change &change : sweep::changesOf(at, quint8(sound[at]))) {
                sweep::Result result = sweeper.tryChange(change);
                if (!result.readThrough && ++tried % CheckEvery == 0) {
                    const sweep::Result through = sweeper.readThrough(change);
                    if (through.outcome != result.outcome
                        && !(result.outcome == sweep::Outcome::Listed && through.outcome != sweep::Outcome::Leak))
                        leaks << QStringLiteral("shortcut said %1: ").arg(sweep::outcomeName(result.outcome))
                                + described(through, sound);
                }
                ++counts[result.outcome];
                if (result.outcome == sweep::Outcome::Leak)
                    leaks << described(result, sound);
            }
        }
    }
    qInfo("%d refused, %d failed otherwise, %d unchanged, %d in listed fields", counts[sweep::Outcome::Refused],
          counts[sweep::Outcome::Failed], counts[sweep::Outcome::Unchanged], counts[sweep::Outcome::Listed]);
    QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("%1 leaks:\n").arg(leaks.size()) + leaks.mid(0, 20).join('\n')));
}

QTEST_GUILESS_MAIN(JetSweepTest)
#include "sweep_test.moc"
