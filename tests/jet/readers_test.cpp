// Independent readers on a written file, Jet 4 and Jet 3: the mdbtools
// command-line tools and the JavaScript package mdb-reader must see every
// value as written. Jet 3 text is read in code page 1254.

#include "jet/write/jetwriter.h"
#include "sampletables.h"
#include "tests/common/fixturedatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

Q_DECLARE_METATYPE(jet::Version)

namespace {

const QChar fieldSeparator(0x1f);
const QChar rowSeparator(0x1e);
const QChar nullMark(0x1d);

// Maps the writer's column types to the type names the dump script reports. Any other type gives
// an empty string, so such a column only matches if the dump also reports no type.
QString jsonTypeName(jet::ColumnType type)
{
    switch (type) {
    case jet::ColumnType::Text: return "text";
    case jet::ColumnType::Memo: return "memo";
    case jet::ColumnType::Integer: return "integer";
    case jet::ColumnType::LongInteger: return "long";
    case jet::ColumnType::Double: return "double";
    default: break;
    }
    return {};
}

// mdb-export: whole numbers in decimal, doubles in a form that reads back
// to the same double, and Null like the empty text (libmdb cannot tell
// them apart).
bool exportedAs(const QString &actual, const jet::write::CellValue &expected)
{
    if (const auto *text = std::get_if<std::string>(&expected))
        return text->empty() ? actual == nullMark : actual == QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&expected))
        return actual == QString::number(*whole);
    if (const auto *real = std::get_if<double>(&expected)) {
        bool ok = false;
        return actual.toDouble(&ok) == *real && ok;
    }
    // Any cell value that is not text, a whole number or a double is taken as Null.
    return actual == nullMark;
}

// JSON has only one kind of number, so a whole number is compared as a double. For example, an
// expected 200 matches the JSON number 200. A missing field is Undefined, which is not Null, so it
// never matches.
bool jsonAs(const QJsonValue &actual, const jet::write::CellValue &expected)
{
    if (const auto *text = std::get_if<std::string>(&expected))
        return actual.isString() && actual.toString() == QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&expected))
        return actual.isDouble() && actual.toDouble() == double(*whole);
    if (const auto *real = std::get_if<double>(&expected))
        return actual.isDouble() && actual.toDouble() == *real;
    return actual.isNull();
}

// Rows are counted from 1 in the message, and the read value is cut to 60 characters so that a
// long memo does not flood the output. For example: divet row 3 column "Verse": read ….
QString mismatch(const jet::write::Table &table, std::size_t row, std::size_t column, const QString &read)
{
    return QStringLiteral("%1 row %2 column \"%3\": read %4")
        .arg(QString::fromStdString(table.name))
        .arg(row + 1)
        .arg(QString::fromStdString(table.columns[column].name), read.left(60));
}

// Only Jet 3 gets its own name; every other version is reported as Jet 4.
const char *formatName(jet::Version format)
{
    return format == jet::Version::Jet3 ? "Jet 3" : "Jet 4";
}

// Gives a test one run per format, Jet 4 first. Three of the _data slots share it.
void addFormatRows()
{
    QTest::addColumn<jet::Version>("format");
    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3})
        QTest::newRow(formatName(format)) << format;
}

// Needs node on the PATH and the mdb-reader package under the source folder. The tests that use it
// fail through QVERIFY2 instead of being skipped.
bool mdbReaderInstalled()
{
    return !QStandardPaths::findExecutable("node").isEmpty()
        && QFileInfo::exists(qEnvironmentVariable("DIVET_SOURCE_DIR") + "/node_modules/mdb-reader/package.json");
}

} // namespace

class JetReadersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mdbtoolsSeeTheVersionAndOnlyTheUserTables_data() { addFormatRows(); }
    void mdbtoolsSeeTheVersionAndOnlyTheUserTables();
    void mdbExportReadsEveryValue_data() { addFormatRows(); }
    void mdbExportReadsEveryValue();
    void mdbReaderReadsEveryValue_data() { addFormatRows(); }
    void mdbReaderReadsEveryValue();
    void mdbReaderDecodesThePassword_data();
    void mdbReaderDecodesThePassword();
    void rowStoringFewerColumnsReadsTheRestAsNull_data();
    void rowStoringFewerColumnsReadsTheRestAsNull();

private:
    // Returns the program's standard output, or a message in angle brackets when the program is
    // missing or fails. Callers detect that case by the leading '<'.
    QString run(const QString &program, const QStringList &arguments);
    QJsonObject mdbReaderDump(const QString &path);
    QString path(jet::Version format) const;

    // Holds every file the tests write, so all of them share one folder.
    QTemporaryDir dir_;
    // The tables written to both files in initTestCase. The tests use them as the expected values.
    std::vector<jet::write::Table> tables_;
};

void JetReadersTest::initTestCase()
{
    // A failed check in initTestCase stops every test in the class.
    QVERIFY(dir_.isValid());
    // mdb-export reads Jet 3 text in the code page this names.
    qputenv("MDB_JET3_CHARSET", "CP1254");
    // mdbtoolsSeeTheVersionAndOnlyTheUserTables expects these three tables, in this order, under
    // the names divet, sayilar and bos.
    tables_ = {sample::verseTable("divet", 300), sample::fixedColumnsOnly(), sample::verseTable("bos", 0)};
    // Both files are written once, before any test runs, with the password "brisk" that
    // mdbReaderReadsEveryValue then expects to read back.
    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3})
        jet::write::writeDatabase(path(format).toStdString(), tables_, {"brisk", 45000.0, format});
}

QString JetReadersTest::path(jet::Version format) const
{
    // The names are fixed per format so that each test opens the file initTestCase wrote for its
    // data row.
    return dir_.filePath(format == jet::Version::Jet3 ? "readers-jet3.mdb" : "readers-jet4.mdb");
}

QString JetReadersTest::run(const QString &program, const QStringList &arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    // A missing program is reported in the returned text, not as a failure here. The caller's
    // check then fails and shows this text.
    if (found.isEmpty())
        return QStringLiteral("<%1 is not installed>").arg(program);
    QProcess process;
    process.start(found, arguments);
    // A run longer than 60 seconds, a crash or a nonzero exit code all return the program's
    // standard error inside the angle-bracket message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

void JetReadersTest::mdbtoolsSeeTheVersionAndOnlyTheUserTables()
{
    QFETCH(jet::Version, format);
    // trimmed drops the newline that follows the version name.
    QCOMPARE(run("mdb-ver", {path(format)}).trimmed(),
             format == jet::Version::Jet3 ? QStringLiteral("JET3") : QStringLiteral("JET4"));
    // With -1 the table names come one per line. Only the three user tables may appear, in the
    // order they were written.
    QCOMPARE(run("mdb-tables", {"-1", path(format)}).split('\n', Qt::SkipEmptyParts),
             QStringList({"divet", "sayilar", "bos"}));
}

void JetReadersTest::mdbExportReadsEveryValue()
{
    QFETCH(jet::Version, format);
    for (const jet::write::Table &table : tables_) {
        // -H and -Q leave out the header line and the quotes, so each field is the bare value
        // between the control-character separators.
        const QString out = run("mdb-export", {"-H", "-Q", "-d", fieldSeparator, "-R", rowSeparator, "-0", nullMark,
                                               path(format), QString::fromStdString(table.name)});
        QVERIFY2(!out.startsWith('<'), qPrintable(out));
        // SkipEmptyParts drops the empty piece after the last row separator, so a table without
        // rows yields a list of zero rows.
        const QStringList rows = out.split(rowSeparator, Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), qsizetype(table.rows.size()));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // The fields are split without skipping empty parts, so an empty field keeps its place
            // and the column count stays exact.
            const QStringList fields = rows[r].split(fieldSeparator);
            QCOMPARE(fields.size(), qsizetype(table.columns.size()));
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                QVERIFY2(exportedAs(fields[c], table.rows[r][c]), qPrintable(mismatch(table, r, c, fields[c])));
        }
    }
}

QJsonObject JetReadersTest::mdbReaderDump(const QString &path)
{
    const QString sourceDir = qEnvironmentVariable("DIVET_SOURCE_DIR");
    const QString modules = sourceDir + "/node_modules";
    // The script is given the file, the folder holding mdb-reader, and the encoding for Jet 3
    // text.
    const QString out =
        run("node", {sourceDir + "/tests/jet/mdbreader_dump.mjs", path, modules, "windows-1254"});
    // A failure is only warned about here. Parsing the '<' message then yields an empty object,
    // which makes the caller's comparisons fail.
    if (out.startsWith('<'))
        qWarning("%s", qPrintable(out));
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

void JetReadersTest::mdbReaderReadsEveryValue()
{
    QVERIFY2(mdbReaderInstalled(), "node or node_modules/mdb-reader is missing (setup.sh installs them)");
    QFETCH(jet::Version, format);

    const QJsonObject dump = mdbReaderDump(path(format));
    QCOMPARE(dump.value("password").toString(), QStringLiteral("brisk"));
    const QJsonObject tables = dump.value("tables").toObject();
    // Only the count of tables is checked here; each table's name is checked by the lookup in the
    // loop below.
    QCOMPARE(tables.keys().size(), qsizetype(tables_.size()));
    for (const jet::write::Table &table : tables_) {
        const QJsonObject read = tables.value(QString::fromStdString(table.name)).toObject();
        const QJsonArray columns = read.value("columns").toArray();
        QCOMPARE(columns.size(), qsizetype(table.columns.size()));
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            QCOMPARE(columns[c].toObject().value("name").toString(), QString::fromStdString(table.columns[c].name));
            QCOMPARE(columns[c].toObject().value("type").toString(), jsonTypeName(table.columns[c].type));
        }
        const QJsonArray rows = read.value("rows").toArray();
        QCOMPARE(rows.size(), qsizetype(table.rows.size()));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const QJsonArray fields = rows[r].toArray();
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const QJsonValue field = fields[c];
                QVERIFY2(jsonAs(field, table.rows[r][c]),
                         qPrintable(mismatch(table, r, c, QJsonDocument(QJsonArray{field}).toJson())));
            }
        }
    }
}

void JetReadersTest::mdbReaderDecodesThePassword_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("creationDate");
    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3}) {
        // With no password, the dump must give Null (see the check at the end of
        // mdbReaderDecodesThePassword).
        QTest::addRow("%s, no password", formatName(format)) << format << QString() << 45000.0;
        QTest::addRow("%s, plain", formatName(format)) << format << QStringLiteral("brisk") << 45000.0;
        QTest::addRow("%s, Turkish letters, time of day", formatName(format))
            << format << QStringLiteral("Şifre ğüıİ") << 39448.75;
        QTest::addRow("%s, twenty characters", formatName(format))
            << format << QStringLiteral("abcdefghijklmnopqrsş") << 36526.0;
        QTest::addRow("%s, date that fills all four mask bytes", formatName(format))
            << format << QStringLiteral("brisk") << double(0x01020304);
        QTest::addRow("%s, twenty characters, date that fills all four mask bytes", formatName(format))
            << format << QStringLiteral("abcdefghijklmnopqrsş") << double(0x01020304);
    }
}

void JetReadersTest::mdbReaderDecodesThePassword()
{
    QVERIFY2(mdbReaderInstalled(), "node or node_modules/mdb-reader is missing (setup.sh installs them)");
    QFETCH(jet::Version, format);
    QFETCH(QString, password);
    QFETCH(double, creationDate);

    // Every data row writes over the same file, so each run reads only its own password.
    const QString file = dir_.filePath("password.mdb");
    jet::write::writeDatabase(file.toStdString(), {sample::verseTable("divet", 2)},
                              {password.toStdString(), creationDate, format});
    const QJsonValue read = mdbReaderDump(file).value("password");
    if (password.isEmpty())
        QVERIFY(read.isNull());
    else
        QCOMPARE(read.toString(), password);
}

void JetReadersTest::rowStoringFewerColumnsReadsTheRestAsNull_data()
{
    QTest::addColumn<jet::Version>("format");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QJsonArray>("row3"); // sure, Sura, Length, location, Ayet, Verse
    for (const jet::Version format : {jet::Version::Jet4, jet::Version::Jet3}) {
        // Row 3 stores 5 of the 6 columns, so only Verse is Null. With 3 stored, location, Ayet
        // and Verse are all Null.
        QTest::addRow("%s, 5 of 6 columns", formatName(format))
            << format << 5 << QJsonArray{"Sure 3", "Sura 3", 200, 294, "tr 1:3", QJsonValue()};
        QTest::addRow("%s, 3 of 6 columns", formatName(format))
            << format << 3 << QJsonArray{"Sure 3", "Sura 3", 200, QJsonValue(), QJsonValue(), QJsonValue()};
    }
}

// A row written before the table got its later columns stores fewer
// columns than the table has: the readers give Null for those it leaves
// out, and read the file just as one whose row holds them all as Null.
void JetReadersTest::rowStoringFewerColumnsReadsTheRestAsNull()
{
    QVERIFY2(mdbReaderInstalled(), "node or node_modules/mdb-reader is missing (setup.sh installs them)");
    QFETCH(jet::Version, format);
    QFETCH(int, stored);
    QFETCH(QJsonArray, row3);

    const QStringList columns{"sure", "Sura", "Length", "location", "Ayet", "Verse"};
    FixtureDatabase allColumns = FixtureDatabase().withFormat(format);
    // The comparison file holds every column in row 3 and sets to Null each column the short row
    // leaves out. For stored = 3 these are columns 3 to 5.
    for (int column = stored; column < columns.size(); ++column)
        allColumns.withNull(3, columns[column]);
    const QByteArray shortened = FixtureDatabase().withFormat(format).withRowStoringColumns(3, stored).bytes();
    // The two files must differ in their bytes, so that the equal reads below show the short row
    // being handled, not two identical files being read.
    QVERIFY(shortened != allColumns.bytes());
    const QString shortPath = dir_.filePath("short-row.mdb");
    const QString fullPath = dir_.filePath("full-row.mdb");
    for (const auto &[path, content] : {std::pair{shortPath, shortened}, std::pair{fullPath, allColumns.bytes()}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    const QJsonObject shortDump = mdbReaderDump(shortPath);
    const QJsonArray read = shortDump.value("tables").toObject().value("divet").toObject().value("rows").toArray();
    // read[2] is the third row, the one written with fewer columns.
    QCOMPARE(read.size(), FixtureDatabase::VerseRows);
    QCOMPARE(read[2].toArray(), row3);
    // The whole dumps must be equal, so no other row or table is read differently either.
    QCOMPARE(shortDump, mdbReaderDump(fullPath));

    const auto exported = [&](const QString &path) {
        return run("mdb-export", {"-H", "-Q", "-d", fieldSeparator, "-R", rowSeparator, "-0", nullMark, path, "divet"});
    };
    const QString shortExport = exported(shortPath);
    QVERIFY2(!shortExport.startsWith('<'), qPrintable(shortExport));
    QStringList expected;
    for (const QJsonValue &cell : row3)
        expected << (cell.isNull() ? QString(nullMark) : cell.isString() ? cell.toString() : QString::number(cell.toInt()));
    QCOMPARE(shortExport.split(rowSeparator)[2].split(fieldSeparator), expected);
    // The complete export text of the two files must also match.
    QCOMPARE(shortExport, exported(fullPath));
}

QTEST_GUILESS_MAIN(JetReadersTest)
#include "readers_test.moc"
