// The pack that the build puts in the program folder, and the same pack made
// as Jet 3, and both encoded as Access encodes a database, read back by
// libmdb and by the mdbtools programs, must equal the quran-json package it
// came from.

#include "tests/common/libmdbtable.h"
#include "tests/pack/expectedpack.h"

#include "codepage/codepage.h"
#include "tools/pack/surainfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// These are the field and row separators handed to mdb-export and split on by exportedRows; a text
// containing either one would be split apart.
const QString fieldEnd = QStringLiteral("\x1f");
const QString rowEnd = QStringLiteral("\x1e");

QString packFile(const QString &name)
{
    return qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + QLatin1Char('/') + name;
}

QString databaseOf(const QString &format)
{
    // Every format's folder is expected to hold the same file name.
    return builtPackFolder(format) + QStringLiteral("/divette.mdb");
}

// The names follow builtPackFolder's rules: a "Jet 3" prefix picks Jet 3, and an " encoded" suffix
// picks the encoded packs.
const char *const Formats[] = {"Jet 4", "Jet 3", "Jet 4 encoded", "Jet 3 encoded"};

void addFormatColumn()
{
    QTest::addColumn<QString>("format");
}

// Runs one of the mdbtools programs; a null result when it is not installed.
std::optional<QString> runMdbTool(const QString &tool, const QStringList &arguments)
{
    // Absence is judged only by a PATH search. A tool that is found but fails, or is still running
    // after 120 seconds, still returns the output read by then, possibly an empty string.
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
    // Output ending in a row separator leaves a trailing empty piece, which is dropped; a piece of
    // whitespace alone counts as empty too.
    if (lines.last().trimmed().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString &line : lines) {
        QStringList row = line.split(fieldEnd);
        // Turning empty fields into null strings matches how libmdb reads Null, so the isNull
        // checks in packDifferences apply to both readers. An empty text therefore reads as Null
        // as well.
        for (QString &value : row)
            if (value.isEmpty())
                value = QString(); // mdb-export writes a Null as nothing
        rows.append(row);
    }
    // The first line is mdb-export's header of column names; with no output at all, header stays
    // unchanged and no rows come back.
    if (!rows.isEmpty())
        header = rows.takeFirst();
    return rows;
}

QJsonArray suras(const QString &language)
{
    QFile file(sourcePackageFolder() + "/dist/quran_" + language + ".json");
    // An unreadable file gives an empty array, which the size checks in suraInfoRecordsFollowSuras
    // then report.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                          : QJsonArray();
}

} // namespace

// Checks the built packs from several sides. It checks the database version and table as mdbtools
// sees them, and the full contents through libmdb and mdb-export against the JSON. It also checks
// range numbering on known runs, and sureler.dat against the Turkish and English sources.
class PackReadbackTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mdbtoolsSeeTheVersionAndTable_data();
    void mdbtoolsSeeTheVersionAndTable();
    void readersAgreeWithJson_data();
    void readersAgreeWithJson();
    void versesCarryTheirNumbers_data();
    void versesCarryTheirNumbers();
    void suraInfoFileRoundTrips();
    void suraInfoRecordsFollowSuras();

private:
    ExpectedPack m_expected;
};

void PackReadbackTest::initTestCase()
{
    // libmdb and mdb-export read Jet 3 text in the code page this names.
    qputenv("MDB_JET3_CHARSET", "CP1254");
    // All four packs must exist before any data row runs.
    for (const char *format : Formats)
        QVERIFY2(QFile::exists(databaseOf(format)), qPrintable(QStringLiteral("the build has made no %1 pack").arg(format)));
    m_expected = readExpectedPack(sourcePackageFolder());
    QVERIFY2(m_expected.error.isEmpty(), qPrintable(m_expected.error));
    // The sura list's names: meaning in brackets unless it says the same.
    QCOMPARE(m_expected.secondNames.value(0), QStringLiteral("Al-Fatihah (The Opener)"));
    QCOMPARE(m_expected.secondNames.value(10), QStringLiteral("Hud"));
}

void PackReadbackTest::mdbtoolsSeeTheVersionAndTable_data()
{
    addFormatColumn();
    QTest::addColumn<QString>("version");
    for (const char *format : Formats)
        QTest::newRow(format) << format << (QByteArray(format).startsWith("Jet 3") ? "JET3" : "JET4");
}

void PackReadbackTest::mdbtoolsSeeTheVersionAndTable()
{
    QFETCH(QString, format);
    QFETCH(QString, version);
    const auto read = runMdbTool("mdb-ver", {databaseOf(format)});
    QVERIFY2(read, "mdbtools is not installed (setup.sh installs it)");
    QCOMPARE(read->trimmed(), version);
    // With -1, mdb-tables prints one table per line; the trimmed output must be divet alone, so
    // any further table fails.
    QCOMPARE(runMdbTool("mdb-tables", {"-1", databaseOf(format)})->trimmed(), QStringLiteral("divet"));
}

void PackReadbackTest::readersAgreeWithJson_data()
{
    addFormatColumn();
    QTest::addColumn<QString>("reader");
    // Each format is read by both readers, eight data rows in all.
    for (const char *format : Formats) {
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
        // Both readers must report the column names in this order, because packDifferences
        // addresses the columns by index.
        QCOMPARE(table.columns, columns);
        rows = table.rows;
    } else {
        // -d and -R set the separators above, and -Q leaves text fields unquoted, so values
        // compare as stored.
        const auto exported = runMdbTool("mdb-export", {"-d", fieldEnd, "-R", rowEnd, "-Q",
                                                        databaseOf(format), "divet"});
        QVERIFY2(exported, "mdbtools is not installed (setup.sh installs it)");
        QStringList header;
        rows = exportedRows(*exported, header);
        QCOMPARE(header, columns);
    }
    const QStringList differences = packDifferences(m_expected, rows);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void PackReadbackTest::versesCarryTheirNumbers_data()
{
    addFormatColumn();
    // Only the plain packs are checked here; the encoded ones are covered by readersAgreeWithJson.
    QTest::newRow("Jet 4") << "Jet 4";
    QTest::newRow("Jet 3") << "Jet 3";
}

// Written by hand from the source: Bakara (rows 8..293) gives verses 26 and
// 27 one Turkish text, and Tâhâ 25 to 35 another, 36 to 39 a third; English has
// no such run.
void PackReadbackTest::versesCarryTheirNumbers()
{
    QFETCH(QString, format);
    const LibmdbTable table = readWithLibmdb(databaseOf(format), "divet");
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    // Rows are counted from 1 here, and an out-of-range row or column reads as an empty string.
    const auto cell = [&](int row, int column) { return table.rows.value(row - 1).value(column); };
    const int ayet = 4;
    const int verse = 5;

    QCOMPARE(cell(1, ayet), QStringLiteral("1. Rahman ve Rahim olan Allah'ın adıyla"));
    QCOMPARE(cell(1, verse),
             QStringLiteral("1. In the name of Allah, the Entirely Merciful, the Especially Merciful"));
    // Bakara's first verse is row 8, so verse v sits in row bakara + v - 1. bakara + 25 is verse
    // 26, and bakara + 27 is verse 28.
    const int bakara = 8;
    QVERIFY2(cell(bakara + 25, ayet).startsWith("26-27. Allah sivrisineği ve onun üstününü misal"),
             qPrintable(cell(bakara + 25, ayet).left(60)));
    QCOMPARE(cell(bakara + 26, ayet), cell(bakara + 25, ayet));
    QCOMPARE(cell(bakara + 27, ayet),
             QStringLiteral("28. Ölü idiniz sizleri diriltti, sonra öldürecek sonra tekrar diriltecek ve "
                            "sonunda O'na döneceksiniz; öyleyken Allah'ı nasıl inkar edersiniz"));
    QVERIFY2(cell(bakara + 25, verse).startsWith("26. Indeed, Allah is not timid"),
             qPrintable(cell(bakara + 25, verse).left(60)));
    // English gives verse 27 its own number rather than sharing the range with 26.
    QVERIFY2(cell(bakara + 26, verse).startsWith("27. "), qPrintable(cell(bakara + 26, verse).left(60)));

    // Tâhâ's first verse row is read from the location column of row 20, so the checks follow
    // wherever the pack places it.
    const int taHa = cell(20, 3).toInt();
    QCOMPARE(cell(20, 0), QStringLiteral("Tâhâ"));
    for (int v = 25; v <= 35; ++v)
        QVERIFY2(cell(taHa + v - 1, ayet).startsWith("25-35. "), qPrintable(cell(taHa + v - 1, ayet).left(20)));
    // Verse 24, just before the run, keeps a single number.
    QVERIFY2(cell(taHa + 23, ayet).startsWith("24. "), qPrintable(cell(taHa + 23, ayet).left(20)));
    // The next group follows at once.
    QVERIFY2(cell(taHa + 35, ayet).startsWith("36-39. Allah: "), qPrintable(cell(taHa + 35, ayet).left(20)));
}

void PackReadbackTest::suraInfoFileRoundTrips()
{
    QFile file(packFile("sureler.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Decoding and re-encoding in Windows Turkish must reproduce the bytes exactly, so every
    // character in the file is one the code page holds.
    const QString text = CodePage::decode(CodePage::WindowsTurkish, bytes);
    QCOMPARE(CodePage::encode(CodePage::WindowsTurkish, text), std::optional<QByteArray>(bytes));

    // Line breaks are dropped and records are split on '<'. Since every record ends with '<', the
    // last piece is empty and 115 remain: the introduction plus one per sura.
    QStringList read = QString(text).remove('\r').remove('\n').split('<');
    QCOMPARE(read.takeLast(), QString()); // the last record is ended too
    QCOMPARE(read.size(), 115);
    for (const QString &record : read)
        QVERIFY2(record.size() <= SuraInfoRecord::MaxLength, qPrintable(record.left(60)));
}

void PackReadbackTest::suraInfoRecordsFollowSuras()
{
    QFile file(packFile("sureler.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList records = CodePage::decode(CodePage::WindowsTurkish, file.readAll()).remove('\r').remove('\n').split('<');
    const QJsonArray turkish = suras("tr");
    const QJsonArray english = suras("en");
    QCOMPARE(turkish.size(), 114);
    QCOMPARE(english.size(), 114);
    // Record 1 is the introduction; record s + 1 tells of sura s.
    QVERIFY(records[0].startsWith("Divet"));
    // Bakara is checked in full before the generated comparison: 286 verses starting at verse 8
    // give the range 8 to 293.
    QCOMPARE(records.value(2),
             QString::fromUtf8("Bakara suresi Medine'de inmiştir ve 286 ayettir. Mushaf sıralamasında 2. suredir. "
                               "Ondan önce Fâtiha, ondan sonra Âl-i İmrân suresi gelir. Arapça adı Latin "
                               "harfleriyle “Al-Baqarah” diye yazılır; İngilizce meallerde “The Cow” adıyla "
                               "anılır. Ayetleri, Kur'an'ın baştan sayılan 8. ayetinden 293. ayetine kadar "
                               "uzanır."));
    // firstVerse is one more than the number of verses in all suras before sura s.
    int firstVerse = 1;
    for (int s = 1; s <= 114; ++s) {
        const QJsonObject sura = turkish[s - 1].toObject();
        const QString name = sura["translation"].toString();
        const int count = sura["total_verses"].toInt();
        const QString before = s > 1 ? turkish[s - 2].toObject()["translation"].toString() : QString();
        const QString after = s < 114 ? turkish[s].toObject()["translation"].toString() : QString();
        // The first and last suras get their own sentence, since each has only one neighbour.
        const QString place = s == 1 ? QStringLiteral("Kur'an-ı Kerim bu sureyle başlar; ardından %1 suresi gelir.").arg(after)
            : s == 114 ? QStringLiteral("Kur'an-ı Kerim bu sureyle sona erer; ondan önce %1 suresi gelir.").arg(before)
                       : QStringLiteral("Ondan önce %1, ondan sonra %2 suresi gelir.").arg(before, after);
        // A one-verse sura is described with a single verse number instead of a range.
        const QString verses = count == 1
            ? QStringLiteral("Tek ayeti, Kur'an'ın baştan sayılan %1. ayetidir.").arg(firstVerse)
            : QStringLiteral("Ayetleri, Kur'an'ın baştan sayılan %1. ayetinden %2. ayetine kadar uzanır.")
                  .arg(firstVerse)
                  .arg(firstVerse + count - 1);
        // Each multi-argument arg call fills the lowest-numbered placeholders still left. Name and
        // place of revelation take %1 and %2, the count takes %3, the sura id as its order takes
        // %4, and the last call fills %5 to %8.
        const QString expected =
            QStringLiteral("%1 suresi %2 inmiştir ve %3 ayettir. Mushaf sıralamasında %4. suredir. %5 "
                           "Arapça adı Latin harfleriyle “%6” diye yazılır; İngilizce meallerde “%7” adıyla "
                           "anılır. %8")
                .arg(name, sura["type"].toString() == "medinan" ? "Medine'de" : "Mekke'de")
                .arg(count)
                .arg(sura["id"].toInt())
                .arg(place, sura["transliteration"].toString(), english[s - 1].toObject()["translation"].toString(),
                     verses);
        // Records are fetched with value(), so a missing record yields an empty string and fails
        // the comparison instead of going out of range.
        QCOMPARE(records.value(s), expected);
        firstVerse += count;
    }
}

QTEST_GUILESS_MAIN(PackReadbackTest)
#include "packreadback_test.moc"
