// The loaders read the data pack the build makes, as Jet 4 and as Jet 3,
// plain and encoded, and fill the text store with exactly the quran-json
// texts it was made from.

#include "tests/pack/expectedpack.h"

#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "textdata/databaseloader.h"
#include "textdata/textstore.h"

#include <QFile>
#include <QtTest>

// Registers Language so that QTest data columns can carry it.
Q_DECLARE_METATYPE(Language)

namespace {

// The first few slots that differ, as "slot: read | expected".
template <typename Read>
QStringList differences(const QString &table, int first, const QList<QString> &expected, Read read)
{
    // Slot first + i is compared with expected[i]. The search stops after five mismatches and
    // shows each side cut to 60 characters.
    QStringList found;
    for (int i = 0; i < expected.size() && found.size() < 5; ++i)
        if (read(first + i) != expected[i])
            found << QStringLiteral("%1(%2): \"%3\" | \"%4\"")
                         .arg(table)
                         .arg(first + i)
                         .arg(read(first + i).left(60), expected[i].left(60));
    return found;
}

} // namespace

// Runs both loaders against each built pack and compares the store's contents with texts read
// straight from the JSON.
class PackLoadersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadersFillTheStoreFromThePack_data();
    void loadersFillTheStoreFromThePack();

private:
    ExpectedPack m_expected;
};

void PackLoadersTest::initTestCase()
{
    // The expected texts are read once for all data rows; a read failure fails the whole test
    // case.
    m_expected = readExpectedPack(sourcePackageFolder());
    QVERIFY2(m_expected.error.isEmpty(), qPrintable(m_expected.error));
    // The source has every Turkish letter, so equal texts prove each read right.
    const QString turkish = m_expected.firstTexts.join(' ') + m_expected.firstNames.join(' ');
    // Each listed letter must appear somewhere in the Turkish texts or names, so a misread of any
    // of them would show up as a text mismatch.
    for (const QChar letter : QStringLiteral("şğıİüöçŞÜÖÇ"))
        QVERIFY2(turkish.contains(letter), qPrintable(QString(letter)));
}

void PackLoadersTest::loadersFillTheStoreFromThePack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Language>("language");
    // Four formats times two languages make eight data rows.
    for (const char *format : {"Jet 4", "Jet 3", "Jet 4 encoded", "Jet 3 encoded"}) {
        QTest::addRow("%s, Turkish", format) << QString::fromLatin1(format) << Language::Turkish;
        QTest::addRow("%s, English", format) << QString::fromLatin1(format) << Language::English;
    }
}

void PackLoadersTest::loadersFillTheStoreFromThePack()
{
    QFETCH(QString, format);
    QFETCH(Language, language);
    // Fails early with a plain message when the format's database is absent.
    QVERIFY2(QFile::exists(builtPackFolder(format) + "/divette.mdb"), "the build has made no pack");
    ProgramFolder::redirect(builtPackFolder(format));
    Texts store;
    DatabaseLoader loader;
    try {
        loader.LoadVerses(language, store);
        // Each row counter must stand one past its count: 6,236 verses give 6237 and 114 suras
        // give 115.
        QCOMPARE(loader.loadRow(), 6237);
        loader.LoadSuras(language, store);
        QCOMPARE(loader.loadRow(), 115);
    } catch (const FatalError &e) {
        // A FatalError from either loader becomes a test failure carrying its number and
        // description.
        QFAIL(qPrintable(QStringLiteral("error %1: %2").arg(e.number()).arg(e.description())));
    }

    const bool turkish = language == Language::Turkish;
    QStringList found = differences("VerseText", 1, turkish ? m_expected.firstTexts : m_expected.secondTexts,
                                    [&](int i) { return store.VerseText(i); });
    found << differences("SuraName", 1, turkish ? m_expected.firstNames : m_expected.secondNames,
                         [&](int i) { return store.SuraName(i); });
    QStringList counts, firsts;
    // Expected first verses accumulate the counts: lengths 7 and 286 give firsts of 1, 8 and then
    // 294.
    int first = 1;
    for (const int count : m_expected.verseCounts) {
        counts << QString::number(count);
        firsts << QString::number(first);
        first += count;
    }
    found << differences("SuraCount", 1, counts, [&](int i) { return QString::number(int(store.SuraCount(i))); });
    // SuraFirst is checked from slot 0 while SuraCount starts at slot 1, so SuraFirst(0) must hold
    // 1.
    found << differences("SuraFirst", 0, firsts, [&](int i) { return QString::number(int(store.SuraFirst(i))); });
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

QTEST_GUILESS_MAIN(PackLoadersTest)
#include "packloaders_test.moc"
