// The pack that the build puts in the program folder, and the same pack made
// as Jet 3, read back by libmdb and by the mdbtools programs, must equal the
// quran-json package it came from.

#include "tests/pack/expectedpack.h"
#include "tests/common/libmdbtable.h"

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

QString databaseOf(const QString &format)
{
    return format == QLatin1String("Jet 3") ? QStringLiteral(DIVET_JET3_PACK_FOLDER "/divette.mdb")
                                            : packFile("divette.mdb");
}

void addFormatColumn()
{
    QTest::addColumn<QString>("format");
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
    void mdbtoolsSeeTheVersionAndTable_data();
    void mdbtoolsSeeTheVersionAndTable();
    void readersAgreeWithJson_data();
    void readersAgreeWithJson();
    void suraInfoFileRoundTrips();
    void suraInfoRecordsFollowSuras();

private:
    ExpectedPack m_expected;
};

void PackReadbackTest::initTestCase()
{
    // libmdb and mdb-export read Jet 3 text in the code page this names.
    qputenv("MDB_JET3_CHARSET", "CP1254");
    QVERIFY2(QFile::exists(databaseOf("Jet 4")), "the build has made no pack");
    QVERIFY2(QFile::exists(databaseOf("Jet 3")), "the build has made no Jet 3 pack");
    m_expected = readExpectedPack(sourcePackageFolder());
    QVERIFY2(m_expected.error.isEmpty(), qPrintable(m_expected.error));
}

void PackReadbackTest::mdbtoolsSeeTheVersionAndTable_data()
{
    addFormatColumn();
    QTest::addColumn<QString>("version");
    QTest::newRow("Jet 4") << "Jet 4" << "JET4";
    QTest::newRow("Jet 3") << "Jet 3" << "JET3";
}

void PackReadbackTest::mdbtoolsSeeTheVersionAndTable()
{
    QFETCH(QString, format);
    QFETCH(QString, version);
    const auto read = runMdbTool("mdb-ver", {databaseOf(format)});
    if (!read)
        QSKIP("mdbtools is not installed");
    QCOMPARE(read->trimmed(), version);
    QCOMPARE(runMdbTool("mdb-tables", {"-1", databaseOf(format)})->trimmed(), QStringLiteral("divet"));
}

void PackReadbackTest::readersAgreeWithJson_data()
{
    addFormatColumn();
    QTest::addColumn<QString>("reader");
    for (const char *format : {"Jet 4", "Jet 3"}) {
        QTest::addRow("%s, libmdb", format) << format << "libmdb";
        QTest::addRow("%s, mdb-export", format) << format << "mdb-export";
    }
}

void PackReadbackTest::readersAgreeWithJson()
{
    QFETCH(QString, format);
    QFETCH(QString, reader);
    const QStringList columns{"sure", "Sura", "Length", "location", "Ayet", "Verse"};
    QList<QStringList> rows;
    if (reader == "libmdb") {
        const LibmdbTable table = readWithLibmdb(databaseOf(format), "divet");
        QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
        QCOMPARE(table.columns, columns);
        rows = table.rows;
    } else {
        const auto exported = runMdbTool("mdb-export", {"-d", fieldEnd, "-R", rowEnd, "-Q",
                                                        databaseOf(format), "divet"});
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
