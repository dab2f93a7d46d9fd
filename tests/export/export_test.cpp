// divet-export: every column type from its stored bytes to the text it
// prints (expected texts written out by hand), and how the tool ends: a
// message on stderr and a status for every file it can't print, rows
// printed as they are read. Its check of a whole file: every table of the
// real Access files and of both packs reads; tables that share a long-value
// row or a page, which no reader of one of them sees, are named.

#include "divetconfig.h"
#include "jet/format/format.h"
#include "jet/format/usagemap.h"
#include "jet/read/values.h"
#include "tests/common/fixturedatabase.h"
#include "tests/jet/writtenfile.h"
#include "tools/export/valuetext.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(jet::ColumnType)
Q_DECLARE_METATYPE(jet::Version)

namespace {

template <typename Number>
QByteArray stored(Number value)
{
    QByteArray bytes(sizeof(Number), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

struct Run {
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

Run exportTable(const QStringList &arguments)
{
    QProcess exporter;
    exporter.start(QStringLiteral(DIVET_EXPORT_TOOL), arguments);
    Run run;
    if (exporter.waitForFinished(120000) && exporter.exitStatus() == QProcess::NormalExit)
        run.status = exporter.exitCode();
    run.output = exporter.readAllStandardOutput();
    run.errors = exporter.readAllStandardError();
    return run;
}

// The lines of CSV: line breaks outside quotes.
int linesOf(const QByteArray &csv)
{
    int lines = 0;
    bool quoted = false;
    for (const char c : csv) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '\n' && !quoted)
            ++lines;
    }
    return lines;
}

const QString Password = QString::fromUtf8(divet::config::databasePassword);

QString samplePath(const QString &file)
{
    return qEnvironmentVariable("DIVET_SOURCE_DIR") + "/tests/jet/samples/" + file + ".mdb";
}

// A second table beside the verse table, defined on the page after its.
constexpr quint32 SecondTablePage = WrittenFile::TablePage + 1;

// A second table, "tablo", of one row.
jet::write::Table secondTable()
{
    return {"tablo", {{"ad", jet::ColumnType::Text}}, {{std::string("bir")}}};
}

// The fixture with verse 1's Turkish memo on a long-value page, and the
// second table.
WrittenFile twoTables(jet::Version format)
{
    return WrittenFile(FixtureDatabase()
                           .withFormat(format)
                           .withTable(secondTable())
                           .withCell(1, "Ayet", QStringLiteral("ayet bir, ").repeated(20))
                           .bytes(),
                       format);
}

// The pages an inline usage map at `map` names, and that map stored anew
// naming `pages`.
std::vector<std::uint32_t> mapPages(const WrittenFile &file, quint32 map)
{
    const WrittenFile::Span span = file.row(map);
    const auto pages = jet::usagemap::decodeInline(QByteArrayView(file.bytes).sliced(span.start, span.end - span.start));
    if (!pages)
        qFatal("no inline usage map");
    return {pages->begin(), pages->end()};
}

void storeMap(WrittenFile &file, quint32 map, std::vector<std::uint32_t> pages)
{
    std::sort(pages.begin(), pages.end());
    const std::vector<std::uint8_t> stored = jet::usagemap::encodeInline(pages);
    file.replaceRow(map, QByteArray(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())));
}

quint32 tableMap(const WrittenFile &file, quint32 definitionPage, int field)
{
    return file.u32(file.definition(definitionPage, field));
}

quint32 firstVersePage(const WrittenFile &file)
{
    return jet::pageOf(file.tableRow(1));
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everyTypeAsPrinted_data();
    void everyTypeAsPrinted();
    void fileItCannotPrint_data();
    void fileItCannotPrint();
    void rowsArePrintedAsTheyAreRead();
    void everyRealTablePrints_data();
    void everyRealTablePrints();
    void wholeFileChecked_data();
    void wholeFileChecked();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
};

QString ExportTest::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void ExportTest::everyTypeAsPrinted_data()
{
    using jet::ColumnType;
    QTest::addColumn<ColumnType>("type");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QByteArray>("cell"); // null: Null
    QTest::addColumn<QString>("printed");
    const auto row = [](const char *name, ColumnType type, const QByteArray &cell, const char *printed, int scale = 0) {
        QTest::newRow(name) << type << scale << cell << QString::fromUtf8(printed);
    };

    row("Null", ColumnType::LongInteger, QByteArray(), "");
    row("Yes", ColumnType::Boolean, QByteArray(""), "1");
    row("No (Null in the mask)", ColumnType::Boolean, QByteArray(), "0");
    row("byte", ColumnType::Byte, hex("ff"), "255");
    row("integer", ColumnType::Integer, hex("0080"), "-32768");
    row("long", ColumnType::LongInteger, hex("00000080"), "-2147483648");
    row("long, stored longer", ColumnType::LongInteger, hex("0100000000"), "1");
    row("single", ColumnType::Single, stored(0.1f), "0.1");
    row("single, no more digits than it holds", ColumnType::Single, stored(804983.375f), "804983.4");
    row("double", ColumnType::Double, stored(0.1), "0.1");
    row("double, all its digits", ColumnType::Double, stored(1.0 / 3), "0.3333333333333333");
    row("double, large", ColumnType::Double, stored(-1e300), "-1e+300");
    row("currency", ColumnType::Currency, stored(qint64(35000)), "3.5000");
    row("currency, below one", ColumnType::Currency, stored(qint64(-1)), "-0.0001");
    row("currency, the least", ColumnType::Currency, stored(std::numeric_limits<qint64>::min()),
        "-922337203685477.5808");
    row("currency, the most", ColumnType::Currency, stored(std::numeric_limits<qint64>::max()),
        "922337203685477.5807");
    // A sign byte, then four 32-bit little-endian words, the most
    // significant first.
    row("decimal", ColumnType::Numeric, hex("00" "00000000" "00000000" "00000000" "40e20100"), "1234.56", 2);
    row("decimal, negative, below one", ColumnType::Numeric,
        hex("80" "00000000" "00000000" "00000000" "05000000"), "-0.0005", 4);
    row("decimal, whole", ColumnType::Numeric, hex("00" "00000000" "00000000" "01000000" "00000000"), "4294967296");
    row("decimal, all 128 bits", ColumnType::Numeric, hex("00" "ffffffff" "ffffffff" "ffffffff" "ffffffff"),
        "34028236692093846346337460743176821.1455", 4);
    row("decimal, zero with a sign", ColumnType::Numeric, hex("80" "00000000" "00000000" "00000000" "00000000"),
        "0.00", 2);
    row("date", ColumnType::DateTime, stored(29932.0), "1981-12-12 00:00:00");
    row("date, day zero", ColumnType::DateTime, stored(0.0), "1899-12-30 00:00:00");
    row("date and time", ColumnType::DateTime, stored(27293.75), "1974-09-21 18:00:00");
    row("date before day zero, its time forward", ColumnType::DateTime, stored(-1.25), "1899-12-29 06:00:00");
    row("time of day only", ColumnType::DateTime, stored(30.0 / 86400), "1899-12-30 00:00:30");
    row("a time that rounds to the next day", ColumnType::DateTime, stored(1.9999999), "1900-01-01 00:00:00");
    row("the first day of the year 100", ColumnType::DateTime, stored(-657434.0), "0100-01-01 00:00:00");
    row("the last day of the year 9999", ColumnType::DateTime, stored(2958465.5), "9999-12-31 12:00:00");
    row("a date past the year 9999", ColumnType::DateTime, stored(1e10), "1e+10");
    row("a date before the year 100", ColumnType::DateTime, stored(-657435.0), "-657435");
    row("GUID", ColumnType::ReplicationId, hex("6a27398ea8bcc44a891e49911d8438dd"),
        "{8E39276A-BCA8-4AC4-891E-49911D8438DD}");
    row("binary", ColumnType::Binary, hex("01ab00"), "0x01AB00");
    row("binary, empty", ColumnType::Binary, QByteArray(""), "0x");
    row("OLE object in its row", ColumnType::Ole, hex("03000080" "00000000" "00000000" "c0ffee"), "0xC0FFEE");
    row("the bytes MSysAccessObjects keeps", ColumnType::AccessObjectData, hex("2a"), "0x2A");
    row("text", ColumnType::Text, QByteArray("s\0a\0y\0 \0\"\0h\0i\0\"\0", 16), "\"say \"\"hi\"\"\"");
    row("text, compressed", ColumnType::Text, hex("fffe" "46e2" "00" "5f01"), "\"Fâş\"");
    row("memo in its row", ColumnType::Memo, hex("04000080" "00000000" "00000000" "4f006b00"), "\"Ok\"");
}

// A Jet 4 cell of each type, read and printed as divet-export prints it.
void ExportTest::everyTypeAsPrinted()
{
    QFETCH(jet::ColumnType, type);
    QFETCH(int, scale);
    QFETCH(QByteArray, cell);
    QFETCH(QString, printed);

    const jet::Format &format = jet::Format::of(jet::Version::Jet4);
    const QByteArray file(2 * format.pageSize, '\0');
    const jet::read::Pages pages(file, format);
    jet::read::MemoReader memos(pages);
    jet::read::ValueReader values(pages, 1252, memos);
    jet::read::ColumnDefinition column;
    column.type = type;
    column.scale = scale;
    column.length = 255 * format.bytesPerCharacter;
    const jet::read::Cell stored{cell.isNull(), cell};
    QCOMPARE(csvField(values.value(column, stored)), printed);
}

void ExportTest::fileItCannotPrint_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // how stderr starts
    QTest::addColumn<QString>("reason");  // its second line, about a file it refuses

    const QString fixture = write("fixture.mdb", FixtureDatabase().bytes());
    const QString noDatabase = write("text.mdb", QByteArray("Standard Jet DB, or so it says\n").repeated(200));
    const QString later = qEnvironmentVariable("DIVET_SOURCE_DIR") + "/tests/jet/samples/jackcess_testV2007.accdb";
    const QString header = QStringLiteral("The file is a Jet 3 or Jet 4 database and holds its header page whole: ");
    QTest::newRow("no file") << QStringList{m_dir.filePath("none.mdb"), "divet"} << 1 << "3024 " << "";
    QTest::newRow("a folder") << QStringList{m_dir.path(), "divet"} << 1 << "3051 " << "";
    QTest::newRow("no database") << QStringList{noDatabase, "divet"} << 1 << "3343 "
                                 << header + "no Jet database header (page 0)";
    QTest::newRow("Access 2007") << QStringList{later, "Table1"} << 1 << "3343 "
                                 << header + "an Access 2007 or later database (page 0)";
    QTest::newRow("wrong password") << QStringList{"--password", "x" + Password, fixture, "divet"} << 1 << "3031 " << "";
    QTest::newRow("no such table") << QStringList{"--password", Password, fixture, "ayetler"} << 1 << "3078 " << "";
    QTest::newRow("check, no database") << QStringList{"--check", noDatabase} << 1 << "3343 "
                                        << header + "no Jet database header (page 0)";
    QTest::newRow("check, wrong password") << QStringList{"--check", "--password", "x", fixture} << 1 << "3031 " << "";
    QTest::newRow("tables, wrong password") << QStringList{fixture} << 1 << "3031 " << "";
    QTest::newRow("check of one table") << QStringList{"--check", fixture, "divet"} << 2 << "Usage: " << "";
    QTest::newRow("no database named") << QStringList{"--password", Password} << 2 << "Usage: " << "";
}

void ExportTest::fileItCannotPrint()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    const Run run = exportTable(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.errors.startsWith(message.toUtf8()) || run.output.startsWith(message.toUtf8()),
             run.errors.constData());
    if (status == 1)
        // Windows ends the lines of standard error with a carriage return too.
        QCOMPARE(QString::fromUtf8(run.errors.split('\n').value(1)).remove(QLatin1Char('\r')), reason);
}

// Row 5 can't be split: the four rows before it are printed, then the
// message.
void ExportTest::rowsArePrintedAsTheyAreRead()
{
    const QString path = write("row5.mdb", FixtureDatabase().withRowClaimingColumns(5, 300).bytes());
    const Run run = exportTable({"--password", Password, path, "divet"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.errors.startsWith("3343 "), run.errors.constData());
    const QList<QByteArray> lines = run.output.split('\n');
    QCOMPARE(lines.size(), 6); // the header, four rows, the end of the last line
    QCOMPARE(lines[0], "sure,Sura,Length,location,Ayet,Verse");
    QCOMPARE(lines[4], "\"Sure 4\",\"Sura 4\",176,494,\"tr 1:4\",\"en 1:4\"");
}

// Every table of the real Access files (tests/jet/samples/README.md) prints
// whole, row counts and texts as mdb-export prints them. Written out in full
// where the table shows a shape of its own: a Yes/No column as the only
// fixed one (its value lies in the null mask alone), columns deleted (gaps
// in the column numbers and fixed offsets), more variable columns counted
// than the table has (after columns were changed), rows moved to other pages,
// fixed-length Text (made by CHAR(n)) in the rows' fixed part.
void ExportTest::everyRealTablePrints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("printed"); // empty: not written out
    const auto table = [](const char *file, const QString &name, int rows, const char *printed = "") {
        QTest::addRow("%s %s", file, qPrintable(name)) << QString::fromLatin1(file) << name << rows
                                                     << QString::fromUtf8(printed);
    };
    table("jackcess_testV1997", "Table1", 2,
          "A,B,C,D,E,F,G,H,I\n"
          "\"a\",\"b\",0,0,0,0,1981-12-12 00:00:00,0.0000,0\n"
          "\"abcdefg\",\"hijklmnop\",2,222,333333333,444.555,1974-09-21 00:00:00,3.5000,1\n");
    for (const char *name : {"Table2", "Table3", "Table4"})
        table("jackcess_testV1997", name, 0);
    for (const char *file : {"jackcess_delColTestV1997", "jackcess_delColTestV2000"})
        table(file, "Table1", 2, "id,id2,data,data2\n0,2,\"foo\",\"foo2\"\n3,5,\"bar\",\"bar2\"\n");
    for (const char *file : {"jackcess_overflowTestV1997", "jackcess_overflowTestV2000"})
        table(file, "Table1", 7);
    table("jackcess_bigIndexTestV2000", "Table1", 0, "col1,col2\n");
    table("jackcess_testPromotionV2000", "jobDB1", 0);
    table("jackcess_testUnicodeCompV2003", "Table", 8);
    table("jackcess_fixedTextTestV2000", "users", 2,
          "i_user_id,c_user_login,c_user_pwd,c_user_session,c_user_name,i_user_flags,i_user_type,i_user_merch,"
          "c_flag_,d_stamp_\n"
          "1,\"CORE USER\",\" \",\"-1\",\"Core User\",1,16408,-1,\"N\",2009-11-05 23:41:28\n"
          "2,\"admin\",\"X03MO1qnZdYdgyfeuILPmQ==\",\"-1\",\"Admin User\",1,81928,120,\"N\",2009-10-22 03:57:13\n");
    const char *const indexCodes = "jackcess_testIndexCodesV1997";
    table(indexCodes, "Table10", 5, "name,data\n\"row0\",0\n\"row1\",1\n\"row2\",1\n\"row3\",0\n\"row4\",0\n");
    table(indexCodes, "Table10_desc", 5);
    const QList<std::pair<const char *, int>> indexTables{{"Table1", 275}, {"Table2", 9},   {"Table3", 11},
                                                          {"Table4", 20},  {"Table5", 20},  {"Table6", 23},
                                                          {"Table8", 20},  {"Table9", 11},  {"Table13", 20},
                                                          {"Table14", 256}, {"Table15", 52}};
    for (const auto &[name, rows] : indexTables) {
        table(indexCodes, name, rows);
        table(indexCodes, QString::fromLatin1(name) + "_desc", rows);
    }
    table(indexCodes, "Table11", 52);
    for (const char *name : {"Table12", "Table12_asc_desc", "Table12_desc_asc", "Table12_desc_desc"})
        table(indexCodes, name, 10);
}

void ExportTest::everyRealTablePrints()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(QString, printed);
    const QString path = samplePath(file);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const Run run = exportTable({path, table});
    QVERIFY2(run.status == 0, run.errors.constData());
    QVERIFY(run.errors.isEmpty());
    QCOMPARE(linesOf(run.output), rows + 1);
    if (!printed.isEmpty())
        QCOMPARE(QString::fromUtf8(run.output), printed);
}

// --check prints a line per table of the catalog, system tables too: its
// name, then "reads" or why not, each rule broken and where. Each table's
// line holds what `faults` says, or ends with "reads"; the status is 1 when
// any doesn't read. Tables that share
// something with another each read alone (`alone`).
void ExportTest::wholeFileChecked_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("tables");
    QTest::addColumn<QStringList>("faults"); // "table: what its line holds"
    QTest::addColumn<QStringList>("alone");

    // The real Access files (tests/jet/samples/README.md), with as many
    // tables as mdb-tables -1 -S lists.
    const QList<std::pair<const char *, int>> samples{
        {"jackcess_bigIndexTestV2000", 6},      {"jackcess_delColTestV1997", 7},
        {"jackcess_delColTestV2000", 6},        {"jackcess_fixedTextTestV2000", 6},
        {"jackcess_overflowTestV1997", 7},      {"jackcess_overflowTestV2000", 6},
        {"jackcess_testIndexCodesV1997", 38},   {"jackcess_testPromotionV2000", 10},
        {"jackcess_testUnicodeCompV2003", 12},  {"jackcess_testV1997", 10}};
    for (const auto &[file, tables] : samples)
        QTest::newRow(file) << samplePath(file) << QString() << tables << QStringList() << QStringList();
    QTest::newRow("pack, Jet 4") << qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + "/divette.mdb" << Password << 2
                                 << QStringList() << QStringList();
    QTest::newRow("pack, Jet 3") << QStringLiteral(DIVET_JET3_PACK_FOLDER "/divette.mdb") << Password << 2
                                 << QStringList() << QStringList();

    const auto fixture = [&](const char *name, const WrittenFile &file, const QStringList &faults,
                             const QStringList &alone = {}) {
        QTest::newRow(name) << write(QString(name) + ".mdb", file.bytes) << Password << 3 << faults << alone;
    };
    for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4})
        fixture(format == jet::Version::Jet3 ? "two tables, Jet 3" : "two tables, Jet 4", twoTables(format), {});

    // A verse row past the first that its own reader refuses: the line says
    // what that reader says.
    fixture("a verse row that can't be split",
            WrittenFile(FixtureDatabase().withRowClaimingColumns(5, 300).withTable(secondTable()).bytes(),
                        jet::Version::Jet4),
            {"divet: "});

    // tablo renamed DIVET: the catalog holds two tables of one name, which a
    // reader of either refuses, as the check does.
    WrittenFile twoNamed = twoTables(jet::Version::Jet4);
    const WrittenFile::Span name =
        twoNamed.variableCell(jet::Catalog::DefinitionPage, twoNamed.catalogRow("tablo"), "Name");
    const QByteArray divet("\xff\xfe" "DIVET"); // compressed, as "tablo" is
    if (name.end - name.start != divet.size())
        qFatal("the catalog's names are not compressed");
    twoNamed.bytes.replace(name.start, divet.size(), divet);
    fixture("two tables of one name", twoNamed, {"divet: ", "DIVET: "});

    // The properties of divet's catalog entry in the long-value row of
    // verse 1's Turkish memo.
    for (const jet::Version format : {jet::Version::Jet3, jet::Version::Jet4}) {
        WrittenFile file = twoTables(format);
        const qsizetype ayet = file.cell(1, "Ayet");
        file.fillNullCell(jet::Catalog::DefinitionPage, file.catalogRow("divet"), "LvProp",
                          file.bytes.mid(ayet, jet::Memo::CellSize));
        const QString row = QStringLiteral("A long-value row belongs to one cell: row %1 of page %2, used by table ")
                                .arg(jet::rowOf(file.memoData(ayet)))
                                .arg(jet::pageOf(file.memoData(ayet)));
        fixture(format == jet::Version::Jet3 ? "a long-value row of two tables, Jet 3"
                                             : "a long-value row of two tables, Jet 4",
                file, {"MSysObjects: " + row + "divet too", "divet: " + row + "MSysObjects too"},
                {"MSysObjects", "divet"});
    }

    const jet::TableDefinitionLayout &layout = jet::Format::of(jet::Version::Jet4).table;
    // tablo's usage map names the verse table's first page as well.
    WrittenFile shared = twoTables(jet::Version::Jet4);
    std::vector<std::uint32_t> pages = mapPages(shared, tableMap(shared, SecondTablePage, layout.usageMap));
    pages.push_back(firstVersePage(shared));
    storeMap(shared, tableMap(shared, SecondTablePage, layout.usageMap), pages);
    const QString page = QStringLiteral("A data page belongs to the usage map of one table: page %1, used by table ")
                             .arg(firstVersePage(shared));
    fixture("a page in two tables' usage maps", shared, {"divet: " + page + "tablo too", "tablo: " + page + "divet too"},
            {"divet"});

    // tablo's map of pages with room names the verse table's first page.
    WrittenFile room = twoTables(jet::Version::Jet4);
    storeMap(room, tableMap(room, SecondTablePage, layout.freeMap), {firstVersePage(room)});
    fixture("room on a page of another table", room,
            {QStringLiteral("tablo: A table's map of pages with room names only pages of its usage map: page %1")
                 .arg(firstVersePage(room))},
            {"divet", "tablo"});
}

void ExportTest::wholeFileChecked()
{
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(int, tables);
    QFETCH(QStringList, faults);
    QFETCH(QStringList, alone);
    QVERIFY2(QFile::exists(path), qPrintable(path));

    const Run run = exportTable({"--check", "--password", password, path});
    QVERIFY2(run.errors.isEmpty(), run.errors.constData());
    QCOMPARE(run.status, faults.isEmpty() ? 0 : 1);
    const QStringList lines = QString::fromUtf8(run.output).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), tables);
    QVERIFY(run.output.endsWith('\n'));
    QStringList faultsFound;
    for (const QString &line : lines) {
        if (line.endsWith(": reads"))
            continue;
        faultsFound << line;
        const QString table = line.section(": ", 0, 0);
        const auto expected = std::find_if(faults.begin(), faults.end(), [&](const QString &fault) {
            return fault.section(": ", 0, 0) == table;
        });
        QVERIFY2(expected != faults.end() && line.contains(expected->section(": ", 1)), qPrintable(line));
    }
    QCOMPARE(faultsFound.size(), faults.size());

    for (const QString &table : alone) {
        const Run exported = exportTable({"--password", password, path, table});
        QVERIFY2(exported.status == 0, qPrintable(table + ": " + exported.errors));
    }
}

QTEST_GUILESS_MAIN(ExportTest)
#include "export_test.moc"
