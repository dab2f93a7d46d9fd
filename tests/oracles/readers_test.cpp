// Our reader, through divet-export, beside two independent readers: every
// table of a file must read the same in all three, cell by cell, and the
// tables it lists and checks are those mdb-tables lists. mdb-export
// (mdbtools) can't tell Null from empty text; mdb-reader (npm) can, and
// reads Jet 3 text as Windows Western, which its dump turns back into bytes
// and reads in the file's code page (so the bytes Windows Western leaves
// undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, are lost to it and kept out of
// the texts). Where the two are wrong, the comparison says so and why.

#include "divetconfig.h"
#include "jet/write/jetwriter.h"
#include "tests/common/fixturedatabase.h"
#include "tests/jet/sampletables.h"
#include "tests/jet/writtenfile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// A database to read, and the code page its Jet 3 text is in (what the
// other readers are told).
struct Input {
    QString name;
    QString path;
    int jet3CodePage = 1254;
    // mdbtools converts text through iconv without flushing it: in code
    // page 1258, whose converter holds back a letter that a tone mark may
    // follow, every text loses its last letter, the catalog's column names
    // too, and mdb-export can't read the file at all.
    bool mdbExportReadsIt = true;
    QString password = QString::fromUtf8(divet::config::databasePassword);
    // Rows that grew and moved to another page: Access (and our reader)
    // keeps such a row where it was written, the other two read it where it
    // lives now. Their rows are compared in our order, found by content.
    bool rowsMoved = false;
};

// One field of our CSV: quoted text, or bare (a number, or Null when empty).
struct Field {
    bool quoted = false;
    QString text;
};
using CsvRow = QList<Field>;

QList<CsvRow> parseCsv(const QString &csv)
{
    QList<CsvRow> rows;
    CsvRow row;
    Field field;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (c == '"' && !field.quoted && field.text.isEmpty()) {
            field.quoted = true;
            for (++i; i < csv.size(); ++i) {
                if (csv[i] == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                    field.text += csv[++i];
                else if (csv[i] == '"')
                    break;
                else
                    field.text += csv[i];
            }
        } else if (c == ',') {
            row << field;
            field = {};
        } else if (c == '\n') {
            row << field;
            rows << row;
            row.clear();
            field = {};
        } else {
            field.text += c;
        }
    }
    return rows;
}

struct Run {
    bool ok = false;
    QByteArray output;
    QString errors;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    Run result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        result.errors = QStringLiteral("%1 did not finish").arg(program);
        return result;
    }
    result.output = process.readAllStandardOutput();
    result.errors = QString::fromUtf8(process.readAllStandardError());
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

bool sameNumber(const QString &ours, double theirs)
{
    bool ok = false;
    const double value = ours.toDouble(&ok);
    return ok && value == theirs;
}

QString where(const Input &input, const QString &table, qsizetype row, const QString &column)
{
    return QStringLiteral("%1, table %2, row %3, column %4").arg(input.name, table).arg(row + 1).arg(column);
}

bool sameSingle(const QString &ours, const QString &theirs)
{
    bool ok = false, theirsOk = false;
    const float value = ours.toFloat(&ok);
    return ok && value == theirs.toFloat(&theirsOk) && theirsOk;
}

// mdb-reader's date, in milliseconds from 1970, as we print it. mdb-reader
// counts a day number before 1899-12-30 straight back in time; Access takes
// its whole days back and its fraction as the time of that day (-1.25 is
// 1899-12-29 06:00), as we do.
QString dateText(double milliseconds)
{
    constexpr double DaysFrom1899To1970 = 25569;
    const double days = milliseconds / 86400000 + DaysFrom1899To1970;
    const double whole = std::trunc(days);
    const qint64 seconds = qRound64(std::abs(days - whole) * 86400);
    const QDateTime at(QDate(1899, 12, 30).addDays(qint64(whole)), QTime(0, 0), Qt::UTC);
    return at.addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool beforeDayZero(const QJsonValue &theirs)
{
    return theirs.toObject().value("date").toDouble() < -2209161600000.0; // 1899-12-30
}

// Our field against mdb-reader's value in a column of `type`.
bool agreesWithMdbReader(const Field &ours, const QJsonValue &theirs, const QString &type)
{
    if (theirs.isNull())
        return !ours.quoted && ours.text.isEmpty();
    if (type == "text" || type == "memo")
        return ours.quoted && ours.text == theirs.toString();
    if (ours.quoted)
        return false;
    if (type == "boolean")
        return ours.text == (theirs.toBool() ? "1" : "0");
    if (type == "float")
        return sameSingle(ours.text, QString::number(theirs.toDouble(), 'g', 17));
    if (type == "currency" || type == "numeric")
        return ours.text == theirs.toString();
    if (type == "datetime")
        return ours.text == dateText(theirs.toObject().value("date").toDouble());
    if (type == "repid")
        return ours.text == '{' + theirs.toString().toUpper() + '}';
    if (type == "binary" || type == "ole")
        return ours.text == "0x" + theirs.toObject().value("hex").toString().toUpper();
    return sameNumber(ours.text, theirs.toDouble());
}

// mdb-export's separators and its mark of Null: characters of the private
// use area, which no text read here holds (the real files hold every
// character up to U+00FF, the control characters too).
const QString FieldEnd = QStringLiteral("\uE000f\uE000");
const QString RowEnd = QStringLiteral("\uE000r\uE000");
const QString NullMark = QStringLiteral("\uE000n\uE000");

// Our field against mdb-export's, which writes Null and empty text alike,
// and a question mark for a Jet 3 byte that its code page leaves undefined
// (where we read U+FFFD). mdb-export is wrong about two types: a date before 1899-12-30 comes out
// as a day of month 0 ("1900-01-00"), and so isn't compared; a GUID lacks
// the dash between its last two groups, and is compared without dashes.
bool agreesWithMdbExport(const Field &ours, const QString &theirs, const QString &type, const QJsonValue &reader)
{
    if (theirs == NullMark)
        return ours.text.isEmpty();
    if (type == "datetime" && beforeDayZero(reader))
        return true;
    if (type == "repid")
        return QString(ours.text).remove('-') == QString(theirs).remove('-');
    if (type == "float")
        return sameSingle(ours.text, theirs);
    if (ours.quoted)
        return QString(ours.text).replace(QChar::ReplacementCharacter, '?') == theirs;
    if (type == "boolean" || type == "currency" || type == "datetime")
        return ours.text == theirs;
    bool ok = false;
    const double value = theirs.toDouble(&ok);
    return ok && sameNumber(ours.text, value);
}

// Our rows in the order of the other readers' rows: for each of theirs, the
// first of ours not yet taken that agrees with it; ours unchanged where one
// has none.
QList<CsvRow> inTheirOrder(const QList<CsvRow> &ours, qsizetype theirCount,
                           const std::function<bool(const CsvRow &, qsizetype)> &agrees)
{
    QList<CsvRow> ordered;
    QList<bool> taken(ours.size(), false);
    for (qsizetype r = 0; r < theirCount; ++r) {
        qsizetype match = 0;
        while (match < ours.size() && (taken[match] || !agrees(ours[match], r)))
            ++match;
        if (match == ours.size())
            return ours;
        taken[match] = true;
        ordered << ours[match];
    }
    return ordered;
}

QByteArray bytesOf(const std::vector<std::uint8_t> &file)
{
    return QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
}

// Text of a code page's own letters, in a short text cell and in memos in
// the row, on one long-value page and chained over several.
jet::write::Table codePageTable(const QString &letters)
{
    using jet::ColumnType;
    jet::write::Table table{"metin", {{"ad", ColumnType::Text}, {"uzun", ColumnType::Memo}}, {}};
    const std::string text = letters.toStdString();
    std::string page, chain;
    while (page.size() < 600)
        page += text + ' ';
    while (chain.size() < 5000)
        chain += text + ", ";
    table.rows = {{text, text}, {text, page}, {jet::write::Null{}, chain}, {std::string(), std::string()}};
    return table;
}

// Rows written as the table grew, as Access leaves them: before its first
// variable column was added (no variable part at all), before its second
// fixed one, before its memo; then rows holding every column.
jet::write::Table grownTable()
{
    using jet::ColumnType;
    using jet::write::Null;
    jet::write::Table table{"buyuyen",
                            {{"id", ColumnType::LongInteger},
                             {"ad", ColumnType::Text},
                             {"sayi", ColumnType::Integer},
                             {"not", ColumnType::Memo}},
                            {}};
    table.rows = {{std::int64_t(1), Null{}, Null{}, Null{}},
                  {std::int64_t(2), std::string("iki"), Null{}, Null{}},
                  {std::int64_t(3), std::string("üç"), std::int64_t(3), Null{}},
                  {std::int64_t(4), std::string("dört"), std::int64_t(4), std::string("dördüncü satır")},
                  {std::int64_t(5), Null{}, std::int64_t(5), std::string("beş")}};
    table.olderRows = {{0, 1}, {1, 2}, {2, 3}};
    return table;
}

// The fixture with its second row deleted as Access deletes one (both
// flags), the table's row count not yet brought down.
QByteArray staleRowCount()
{
    WrittenFile file(FixtureDatabase().bytes(), jet::Version::Jet4);
    file.flagRow(file.tableRow(2), jet::RowOffset::Deleted | jet::RowOffset::Elsewhere);
    return file.bytes;
}

QStringList linesOf(const QByteArray &output)
{
    return QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
}

// mdb-tables lists a table whose catalog row grew and moved to another page
// where the row lives now, after the others; Access (and our reader) where
// it was written: `moved` names each such table and the one it follows.
using MovedRows = QMap<QString, QString>;

QStringList inCatalogOrder(QStringList listed, const MovedRows &moved)
{
    for (auto table = moved.begin(); table != moved.end(); ++table)
        if (listed.removeOne(table.key()))
            listed.insert(listed.indexOf(table.value()) + 1, table.key());
    return listed;
}

} // namespace

Q_DECLARE_METATYPE(Input)

class ReadersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTableReadsTheSame_data();
    void everyTableReadsTheSame();
    void tablesListedAsMdbTablesLists_data();
    void tablesListedAsMdbTablesLists();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    QString m_mdbExport;
    QString m_node;
    QString m_sourceDir;
};

void ReadersTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_mdbExport = tool("mdb-export");
    m_node = tool("node");
    m_sourceDir = qEnvironmentVariable("DIVET_SOURCE_DIR");
    QVERIFY2(!m_mdbExport.isEmpty(), "mdb-export is not installed (setup.sh installs mdbtools)");
    QVERIFY2(!m_node.isEmpty(), "node is not installed (setup.sh installs it)");
    QVERIFY2(QFile::exists(m_sourceDir + "/node_modules/mdb-reader/package.json"),
             "node_modules/mdb-reader is missing (setup.sh installs it)");
}

QString ReadersTest::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void ReadersTest::everyTableReadsTheSame_data()
{
    QTest::addColumn<Input>("input");
    const auto add = [](const Input &input) { QTest::newRow(qPrintable(input.name)) << input; };
    const std::string password = divet::config::databasePassword;

    // The writer's sample tables, in each format and with compressed text.
    const std::vector<jet::write::Table> samples{sample::verseTable("divet", 300), sample::fixedColumnsOnly(),
                                           sample::verseTable("bos", 0)};
    for (const auto &[name, format, compressed] :
         {std::tuple{"samples, Jet 4", jet::Version::Jet4, false},
          std::tuple{"samples, Jet 4 compressed", jet::Version::Jet4, true},
          std::tuple{"samples, Jet 3", jet::Version::Jet3, false}}) {
        jet::write::DatabaseOptions options{password, 45000.0, format};
        options.compressText = compressed;
        add({name, write(QString(name) + ".mdb", bytesOf(jet::write::buildDatabase(samples, options)))});
    }
    // The loaders' fixture, as Access writes Jet 4, and as Jet 3.
    add({"fixture, Jet 4 compressed", write("fixture4.mdb", FixtureDatabase().withPaddedNames().bytes())});
    add({"fixture, Jet 3", write("fixture3.mdb", FixtureDatabase().withFormat(jet::Version::Jet3).bytes())});
    add({"fixture, row storing fewer columns",
         write("fixture-short-row.mdb", FixtureDatabase().withRowStoringColumns(3, 4).bytes())});
    add({"fixture, row count out of date", write("fixture-stale-count.mdb", staleRowCount())});
    // Rows older than the columns after their first, in either format.
    for (const auto &[name, format] : {std::pair{"rows older than columns, Jet 4", jet::Version::Jet4},
                                       std::pair{"rows older than columns, Jet 3", jet::Version::Jet3}})
        add({name, write(QString(name) + ".mdb",
                         bytesOf(jet::write::buildDatabase({grownTable()}, {password, 45000.0, format})))});

    // Jet 3 in the code pages it may record; 0 and unknown ones read as
    // Windows Western.
    const QList<std::tuple<int, int, const char *>> codePages{
        {1250, 1250, "Łódź, Žlutý kůň"}, {1251, 1251, "Привет, мир"},   {1252, 1252, "ÐÝÞðýþŽž Æsir"},
        {1253, 1253, "Καλημέρα κόσμε"},     {1254, 1254, "Şükür, İğdır"},  {1255, 1255, "שלום עולם"},
        {1256, 1256, "مرحبا بالعالم"},       {1257, 1257, "Ąžuolas, Rīga"}, {1258, 1258, "Đông, ươ Ăn"},
        {874, 874, "สวัสดี"},                {1252, 0, "Øre, ÐÝÞðýþŽž"},  {1252, 437, "Öl, ÐÝÞ"}};
    for (const auto &[text, recorded, letters] : codePages) {
        jet::write::DatabaseOptions options{password, 45000.0, jet::Version::Jet3};
        options.jet3CodePage = text;
        options.jet3RecordedCodePage = recorded;
        const QString name = QStringLiteral("Jet 3, code page %1").arg(recorded);
        // Each text ends in a full stop, which no converter holds back.
        const QString ended = QString::fromUtf8(letters) + '.';
        add({name, write(name + ".mdb", bytesOf(jet::write::buildDatabase({codePageTable(ended)}, options))), text,
             text != 1258});
    }

    // The fuzz seeds: every shape of table they hold.
    const QDir seeds(QStringLiteral(DIVET_FUZZ_SEED_FOLDER));
    const QStringList seedFiles = seeds.entryList({"*.mdb"}, QDir::Files, QDir::Name);
    QVERIFY2(seedFiles.size() >= 10, "the fuzz seeds have not been written");
    // A seed in another code page than Windows Turkish names it: jet3-cp1251.
    const QRegularExpression codePageName(QStringLiteral("-cp(\\d+)"));
    for (const QString &seed : seedFiles) {
        const QRegularExpressionMatch codePage = codePageName.match(seed);
        const int recorded = codePage.hasMatch() ? codePage.captured(1).toInt() : 1254;
        add({"seed " + seed, seeds.filePath(seed), recorded == 0 ? 1252 : recorded});
    }

    // Both whole packs, plain and encoded.
    add({"pack, Jet 4", qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + "/divette.mdb"});
    add({"pack, Jet 3", QStringLiteral(DIVET_JET3_PACK_FOLDER "/divette.mdb")});
    add({"pack, Jet 4 encoded", QStringLiteral(DIVET_ENCODED_PACK_FOLDER "/jet4/divette.mdb")});
    add({"pack, Jet 3 encoded", QStringLiteral(DIVET_ENCODED_PACK_FOLDER "/jet3/divette.mdb")});

    // Real Access files (tests/jet/samples/README.md): their Jet 3 text is
    // Windows Western, and none has a password.
    const QDir accessFiles(qEnvironmentVariable("DIVET_SOURCE_DIR") + "/tests/jet/samples");
    const QStringList accessFileNames = accessFiles.entryList({"*.mdb"}, QDir::Files, QDir::Name);
    QCOMPARE(accessFileNames.size(), 10);
    for (const QString &sample : accessFileNames) {
        Input input{"sample " + sample, accessFiles.filePath(sample), 1252};
        input.password.clear();
        input.rowsMoved = sample.contains("overflowTestV2000") || sample.contains("UnicodeComp");
        add(input);
    }
}

void ReadersTest::everyTableReadsTheSame()
{
    QFETCH(Input, input);
    QVERIFY2(QFile::exists(input.path), qPrintable(input.path));
    const QString codePage = QString::number(input.jet3CodePage);

    const Run dump = run(m_node, {m_sourceDir + "/tests/jet/mdbreader_dump.mjs", input.path,
                                  m_sourceDir + "/node_modules", "windows-" + codePage});
    QVERIFY2(dump.ok, qPrintable(dump.errors));
    const QJsonObject tables = QJsonDocument::fromJson(dump.output).object().value("tables").toObject();
    QVERIFY(!tables.isEmpty());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MDB_JET3_CHARSET", "CP" + codePage);
    for (const QString &table : tables.keys()) {
        const Run exported = run(QStringLiteral(DIVET_EXPORT_TOOL), {"--password", input.password, input.path, table});
        QVERIFY2(exported.ok, qPrintable(input.name + ": " + exported.errors));
        QList<CsvRow> ours = parseCsv(QString::fromUtf8(exported.output));
        const Run mdbExport = input.mdbExportReadsIt
            ? run(m_mdbExport, {"-H", "-Q", "-d", FieldEnd, "-R", RowEnd, "-0", NullMark, "-T", "%Y-%m-%d %H:%M:%S",
                                input.path, table},
                  environment)
            : Run{};
        QVERIFY2(mdbExport.ok || !input.mdbExportReadsIt, qPrintable(mdbExport.errors));
        const QStringList mdbRows = QString::fromUtf8(mdbExport.output).split(RowEnd, Qt::SkipEmptyParts);

        const QJsonObject theirs = tables.value(table).toObject();
        const QJsonArray columns = theirs.value("columns").toArray();
        const QJsonArray rows = theirs.value("rows").toArray();
        QVERIFY(!ours.isEmpty());
        QStringList header;
        for (const Field &field : ours.first())
            header << field.text;
        QStringList theirHeader, types;
        for (const QJsonValue &column : columns) {
            theirHeader << column.toObject().value("name").toString();
            types << column.toObject().value("type").toString();
        }
        QCOMPARE(header, theirHeader);
        QCOMPARE(ours.size() - 1, rows.size());
        if (input.mdbExportReadsIt)
            QCOMPARE(mdbRows.size(), rows.size());

        const auto agrees = [&](const CsvRow &row, qsizetype r) {
            const QJsonArray theirRow = rows[r].toArray();
            for (qsizetype c = 0; c < header.size(); ++c)
                if (!agreesWithMdbReader(row.value(c), theirRow[c], types[c]))
                    return false;
            return row.size() == header.size();
        };
        ours.removeFirst();
        if (input.rowsMoved)
            ours = inTheirOrder(ours, rows.size(), agrees);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const CsvRow &row = ours[r];
            const QJsonArray theirRow = rows[r].toArray();
            const QStringList mdbRow = input.mdbExportReadsIt ? mdbRows[r].split(FieldEnd) : QStringList();
            QCOMPARE(row.size(), header.size());
            if (input.mdbExportReadsIt)
                QCOMPARE(mdbRow.size(), header.size());
            for (qsizetype c = 0; c < header.size(); ++c) {
                QVERIFY2(agreesWithMdbReader(row[c], theirRow[c], types[c]),
                         qPrintable(where(input, table, r, header[c]) + ": mdb-reader reads "
                                    + QJsonDocument(QJsonArray{theirRow[c]}).toJson(QJsonDocument::Compact).left(80)
                                    + ", we read " + row[c].text.left(80)));
                QVERIFY2(!input.mdbExportReadsIt || agreesWithMdbExport(row[c], mdbRow.value(c), types[c], theirRow[c]),
                         qPrintable(where(input, table, r, header[c]) + ": mdb-export reads " + mdbRow.value(c).left(80)
                                    + ", we read " + row[c].text.left(80)));
            }
        }
    }
}

void ReadersTest::tablesListedAsMdbTablesLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<MovedRows>("moved");
    const QString password = QString::fromUtf8(divet::config::databasePassword);
    QTest::newRow("pack, Jet 4") << qEnvironmentVariable("DIVET_PROGRAM_FOLDER") + "/divette.mdb" << password
                                 << MovedRows();
    QTest::newRow("pack, Jet 3") << QStringLiteral(DIVET_JET3_PACK_FOLDER "/divette.mdb") << password
                                 << MovedRows();
    const QDir accessFiles(qEnvironmentVariable("DIVET_SOURCE_DIR") + "/tests/jet/samples");
    const QStringList accessFileNames = accessFiles.entryList({"*.mdb"}, QDir::Files, QDir::Name);
    QCOMPARE(accessFileNames.size(), 10);
    for (const QString &sample : accessFileNames) {
        MovedRows moved;
        if (sample.contains("IndexCodes"))
            moved = {{"Table10_desc", "Table10"}, {"Table12_desc_desc", "Table12_desc_asc"}};
        QTest::newRow(qPrintable(sample)) << accessFiles.filePath(sample) << QString() << moved;
    }
}

// The user tables divet-export lists, and every table its check reads, in
// the order and number mdb-tables lists them (with -S, the system tables
// too).
void ReadersTest::tablesListedAsMdbTablesLists()
{
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(MovedRows, moved);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QString mdbTables = tool("mdb-tables");
    QVERIFY2(!mdbTables.isEmpty(), "mdb-tables is not installed (setup.sh installs mdbtools)");

    const Run listed = run(QStringLiteral(DIVET_EXPORT_TOOL), {"--password", password, path});
    QVERIFY2(listed.ok, qPrintable(listed.errors));
    const Run userTables = run(mdbTables, {"-1", path});
    QVERIFY2(userTables.ok, qPrintable(userTables.errors));
    QCOMPARE(linesOf(listed.output), inCatalogOrder(linesOf(userTables.output), moved));

    const Run checked = run(QStringLiteral(DIVET_EXPORT_TOOL), {"--check", "--password", password, path});
    QVERIFY2(checked.ok, qPrintable(checked.errors + QString::fromUtf8(checked.output)));
    QStringList checkedTables;
    for (const QString &line : linesOf(checked.output)) {
        QVERIFY2(line.endsWith(": reads"), qPrintable(line));
        checkedTables << line.chopped(int(qstrlen(": reads")));
    }
    const Run allTables = run(mdbTables, {"-1", "-S", path});
    QVERIFY2(allTables.ok, qPrintable(allTables.errors));
    QCOMPARE(checkedTables, inCatalogOrder(linesOf(allTables.output), moved));
}

QTEST_GUILESS_MAIN(ReadersTest)
#include "readers_test.moc"
