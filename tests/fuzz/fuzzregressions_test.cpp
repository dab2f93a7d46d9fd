#include "textdata/databaseloader.h"

#include "errors/fatalerror.h"
#include "tests/common/fatalerrornumber.h"
#include "tests/common/programfolderscope.h"
#include "textdata/textstore.h"

#include <QFile>
#include <QtTest>

namespace {

// What applying both languages does with the database, as the fuzzer does it:
// verses then suras, Turkish then English.
QList<int> applyBothLanguages()
{
    QList<int> errors;
    for (const Language language : {Language::Turkish, Language::English}) {
        DatabaseLoader loader;
        Texts texts;
        errors << fatalErrorNumber([&] { loader.LoadVerses(language, texts); });
        errors << fatalErrorNumber([&] { loader.LoadSuras(language, texts); });
    }
    return errors;
}

QByteArray corpusFile(const QString &name)
{
    QFile file(qEnvironmentVariable("DIVET_SOURCE_DIR") + QStringLiteral("/fuzz/corpus/database/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fuzz input %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

class FuzzRegressionsTest : public QObject {
    Q_OBJECT

private slots:
    void malformedDatabases_data();
    void malformedDatabases();
};

void FuzzRegressionsTest::malformedDatabases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("errors"); // verses, suras; Turkish, then English

    // The usage map of table divet is an empty row: libmdb read its type
    // byte through a null pointer.
    QTest::newRow("empty usage map") << "usage-map-empty.mdb" << QList<int>{3343, 3343, 3343, 3343};
    // The Turkish text of row 2 is a memo whose chain of long-value rows
    // leads back to itself with nothing in it: libmdb followed it for ever.
    // Every row is read whole, in either language: every load ends there.
    QTest::newRow("memo chain loops") << "memo-chain-loops.mdb" << QList<int>{3343, 3343, 3343, 3343};
    // The same memo as a chain of length 0 ending after one empty row:
    // libmdb handed back a text buffer it had never written to.
    QTest::newRow("memo chain of length 0") << "memo-chain-empty.mdb" << QList<int>{3343, 3343, 3343, 3343};
    // The same memo over a chain that comes back to a page it has read, to
    // another row there, with the length stated to match. Two links on one
    // page are legal (no link is read twice), but that other row is row 1's
    // English memo: two cells share it, which every load finds, the Turkish
    // ones too.
    QTest::newRow("memo chain revisits a page") << "memo-chain-revisits-page.mdb"
                                                << QList<int>{3343, 3343, 3343, 3343};
    // A Jet 3 database whose catalog row for divet carries a property blob
    // with a record of length 0: libmdb's catalog reader looped on it for
    // ever. Its hand-made catalog has no ParentId, as no catalog Access
    // writes, and so places no table in the Tables container.
    QTest::newRow("property record of length 0") << "jet3-catalog-props-zero.mdb"
                                                 << QList<int>{3343, 3343, 3343, 3343};
}

void FuzzRegressionsTest::malformedDatabases()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, errors);
    ProgramFolderScope folder;
    folder.writeFile(QStringLiteral("divette.mdb"), corpusFile(file));
    QCOMPARE(applyBothLanguages(), errors);
}

QTEST_GUILESS_MAIN(FuzzRegressionsTest)
#include "fuzzregressions_test.moc"
