// The pack that the build puts in the program folder, read back by libmdb
// and by the mdbtools programs, must equal the quran-json package it came from.

#include "tests/pack/expectedpack.h"
#include "tests/pack/mdbrows.h"

#include "datapack/pack/quranpackage.h"
#include "datapack/pack/surainfo.h"
#include "textdata/codepage1254.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString fieldEnd = QStringLiteral("\x1f");
const QString rowEnd = QStringLiteral("\x1e");

QString packFile(const QString &name)
{
    return qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + QLatin1Char('/') + name;
}

// Runs one of the mdbtools programs; a null result when it is not installed.
std::optional<QString> runMdbTool(const QString &tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<QStringList> exportedRows(const QString &exported, QStringList &header)
{
    QStringList lines = exported.split(rowEnd);
    if (lines.last().trimmed().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString &line : lines) {
        QStringList row = line.split(fieldEnd);
        for (QString &value : row)
            if (value.isEmpty())
                value = QString(); // mdb-export writes a Null as nothing
        rows.append(row);
    }
    if (!rows.isEmpty())
        header = rows.takeFirst();
    return rows;
}

QJsonArray turkishSuras()
{
    QFile file(sourcePackageFolder() + "/dist/quran_tr.json");
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                          : QJsonArray();
}

} // namespace

class PackReadbackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mdbtoolsSeeJet4Table();
    void readersAgreeWithJson_data();
    void readersAgreeWithJson();
    void suraInfoFileRoundTrips();
    void suraInfoRecordsFollowSuras();

private:
    ExpectedPack m_expected;
};

void PackReadbackTest::initTestCase()
{
    QVERIFY2(QFile::exists(packFile("divette.mdb")), "the build has made no pack");
    m_expected = readExpectedPack(sourcePackageFolder());
    QVERIFY2(m_expected.error.isEmpty(), qPrintable(m_expected.error));
}

void PackReadbackTest::mdbtoolsSeeJet4Table()
{
    const auto version = runMdbTool("mdb-ver", {packFile("divette.mdb")});
    if (!version)
        QSKIP("mdbtools is not installed");
    QCOMPARE(version->trimmed(), QStringLiteral("JET4"));
    QCOMPARE(runMdbTool("mdb-tables", {"-1", packFile("divette.mdb")})->trimmed(), QStringLiteral("divet"));
}

void PackReadbackTest::readersAgreeWithJson_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("libmdb") << "libmdb";
    QTest::newRow("mdb-export") << "mdb-export";
}

void PackReadbackTest::readersAgreeWithJson()
{
    QFETCH(QString, reader);
    const QStringList columns{"sure", "Sura", "Length", "location", "Ayet", "Verse"};
    QList<QStringList> rows;
    if (reader == "libmdb") {
        const MdbRows table = readMdbRows(packFile("divette.mdb"), "divet");
        QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
        QCOMPARE(table.columns, columns);
        rows = table.rows;
    } else {
        const auto exported = runMdbTool("mdb-export", {"-d", fieldEnd, "-R", rowEnd, "-Q",
                                                        packFile("divette.mdb"), "divet"});
        if (!exported)
            QSKIP("mdbtools is not installed");
        QStringList header;
        rows = exportedRows(*exported, header);
        QCOMPARE(header, columns);
    }
    const QStringList differences = packDifferences(m_expected, rows);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void PackReadbackTest::suraInfoFileRoundTrips()
{
    QFile file(packFile("sureler.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = Codepage1254::decode(bytes);
    QCOMPARE(Codepage1254::encode(text), std::optional<QByteArray>(bytes));

    const QuranPackage package(sourcePackageFolder());
    const SuraInfo::Sources sources{package.version(), "tr", "en"};
    const QStringList written = SuraInfo::records(sources, package.translation("tr"), package.translation("en"));
    QStringList read = QString(text).remove('\r').remove('\n').split('<');
    QCOMPARE(read.takeLast(), QString()); // the last record is ended too
    QCOMPARE(read.size(), 115);
    QCOMPARE(read, written);
    for (const QString &record : read)
        QVERIFY2(record.size() <= SuraInfo::recordLimit, qPrintable(record.left(60)));
}

void PackReadbackTest::suraInfoRecordsFollowSuras()
{
    QFile file(packFile("sureler.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList records = Codepage1254::decode(file.readAll()).remove('\r').remove('\n').split('<');
    const QJsonArray suras = turkishSuras();
    QCOMPARE(suras.size(), 114);
    // Record 1 is the introduction; record s + 1 tells of sura s.
    QVERIFY(records[0].startsWith("Divet"));
    for (int s = 1; s <= 114; ++s) {
        const QJsonObject sura = suras[s - 1].toObject();
        const QString &record = records[s];
        QVERIFY2(record.startsWith(sura["translation"].toString() + " suresi "), qPrintable(record));
        QVERIFY2(record.contains(QStringLiteral(" %1 ayettir").arg(sura["total_verses"].toInt())),
                 qPrintable(record));
        QVERIFY2(record.contains(sura["type"].toString() == "medinan" ? "Medine'de" : "Mekke'de"),
                 qPrintable(record));
    }
}

QTEST_GUILESS_MAIN(PackReadbackTest)
#include "packreadback_test.moc"
