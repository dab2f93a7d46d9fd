// Independent readers on a written file: the mdbtools command-line tools
// and the JavaScript package mdb-reader must see every value as written.

#include "datapack/jet4writer.h"
#include "sampletables.h"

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

namespace {

// These control characters are the field, row and Null marks handed to mdb-export. Ordinary text
// does not carry them, so commas, quotes or line breaks inside a value cannot split it.
const QChar fieldSeparator(0x1f);
const QChar rowSeparator(0x1e);
const QChar nullMark(0x1d);

// These are the type names the mdb-reader dump must give each written column type; an unlisted
// type gets an empty string.
QString jsonTypeName(jet4::ColumnType type)
{
    switch (type) {
    case jet4::ColumnType::Text: return "text";
    case jet4::ColumnType::Memo: return "memo";
    case jet4::ColumnType::Integer: return "integer";
    case jet4::ColumnType::LongInteger: return "long";
    case jet4::ColumnType::Double: return "double";
    }
    return {};
}

// mdb-export: whole numbers in decimal, doubles in a form that reads back
// to the same double, and Null like the empty text (libmdb cannot tell
// them apart).
bool exportedAs(const QString &actual, const jet4::Value &expected)
{
    if (const auto *text = std::get_if<std::string>(&expected))
        return text->empty() ? actual == nullMark : actual == QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&expected))
        return actual == QString::number(*whole);
    if (const auto *real = std::get_if<double>(&expected)) {
        bool ok = false;
        return actual.toDouble(&ok) == *real && ok;
    }
    // What is left is the Null alternative, which mdb-export writes as the Null mark.
    return actual == nullMark;
}

// Unlike mdb-export, mdb-reader keeps types. Text, empty text included, must be a JSON string,
// numbers JSON numbers, and Null JSON null.
bool jsonAs(const QJsonValue &actual, const jet4::Value &expected)
{
    if (const auto *text = std::get_if<std::string>(&expected))
        return actual.isString() && actual.toString() == QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&expected))
        return actual.isDouble() && actual.toDouble() == double(*whole);
    if (const auto *real = std::get_if<double>(&expected))
        return actual.isDouble() && actual.toDouble() == *real;
    return actual.isNull();
}

// Builds the failure text with a 1-based row, the column name and at most 60 characters of what
// was read.
QString mismatch(const jet4::Table &table, std::size_t row, std::size_t column, const QString &read)
{
    return QStringLiteral("%1 row %2 column \"%3\": read %4")
        .arg(QString::fromStdString(table.name))
        .arg(row + 1)
        .arg(QString::fromStdString(table.columns[column].name), read.left(60));
}

// Fixed-size columns only: adet runs from -5 to 4. oran is Null where r is a multiple of 3 (0, 3,
// 6, 9) and r*0.5 elsewhere, e.g. 2.0 for r = 4.
jet4::Table fixedColumnsOnly()
{
    jet4::Table table{"sayilar", {{"adet", jet4::ColumnType::Integer}, {"oran", jet4::ColumnType::Double}}, {}};
    for (int r = 0; r < 10; ++r)
        table.rows.push_back({std::int64_t(r - 5), r % 3 ? jet4::Value(r * 0.5) : jet4::Value(jet4::Null{})});
    return table;
}

} // namespace

class Jet4ReadersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mdbtoolsSeeJet4AndOnlyTheUserTables();
    void mdbExportReadsEveryValue();
    void mdbReaderReadsEveryValue();
    void mdbReaderDecodesThePassword_data();
    void mdbReaderDecodesThePassword();

private:
    QString run(const QString &program, const QStringList &arguments);
    QJsonObject mdbReaderDump(const QString &path);

    QTemporaryDir dir_;
    QString path_;
    std::vector<jet4::Table> tables_;
};

void Jet4ReadersTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // One file serves the mdbtools tests and the first mdb-reader test. It holds 300 verse rows,
    // the fixed-only table and an empty table, written once with password "brisk".
    tables_ = {sample::verseTable("divet", 300), fixedColumnsOnly(), sample::verseTable("bos", 0)};
    path_ = dir_.filePath("readers.mdb");
    jet4::writeDatabase(path_.toStdString(), tables_, {"brisk", 45000.0});
}

// Returns the program's standard output. When the program is not found, exits badly or runs past
// 60 seconds, it returns a text starting with '<', which callers treat as failure.
QString Jet4ReadersTest::run(const QString &program, const QStringList &arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return QStringLiteral("<%1 is not installed>").arg(program);
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

void Jet4ReadersTest::mdbtoolsSeeJet4AndOnlyTheUserTables()
{
    // mdb-ver must report JET4 for the written file.
    QCOMPARE(run("mdb-ver", {path_}).trimmed(), QStringLiteral("JET4"));
    // With -1 each name is on its own line; exactly the three user tables must appear, in the
    // order written.
    QCOMPARE(run("mdb-tables", {"-1", path_}).split('\n', Qt::SkipEmptyParts),
             QStringList({"divet", "sayilar", "bos"}));
}

void Jet4ReadersTest::mdbExportReadsEveryValue()
{
    for (const jet4::Table &table : tables_) {
        // -H drops the header row and -Q the quotes around text; the three marks above replace the
        // separators and the Null text.
        const QString out = run("mdb-export", {"-H", "-Q", "-d", fieldSeparator, "-R", rowSeparator, "-0", nullMark,
                                               path_, QString::fromStdString(table.name)});
        QVERIFY2(!out.startsWith('<'), qPrintable(out));
        // SkipEmptyParts drops any empty piece, such as one after a final row separator, so the
        // empty table counts 0 rows.
        const QStringList rows = out.split(rowSeparator, Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), qsizetype(table.rows.size()));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // Fields are split without skipping, so an empty field keeps its place and the count
            // stays one per column.
            const QStringList fields = rows[r].split(fieldSeparator);
            QCOMPARE(fields.size(), qsizetype(table.columns.size()));
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                QVERIFY2(exportedAs(fields[c], table.rows[r][c]), qPrintable(mismatch(table, r, c, fields[c])));
        }
    }
}

QJsonObject Jet4ReadersTest::mdbReaderDump(const QString &path)
{
    // The script and the mdb-reader package are both found under DIVET_SOURCE_DIR; the module
    // folder is passed as the script's last argument.
    const QString sourceDir = qEnvironmentVariable("DIVET_SOURCE_DIR");
    const QString modules = sourceDir + "/node_modules";
    const QString out = run("node", {sourceDir + "/tests/datapack/mdbreader_dump.mjs", path, modules});
    // A failure marker is not JSON, so it yields an empty object and the caller's comparisons
    // fail, with the warning showing why.
    if (out.startsWith('<'))
        qWarning("%s", qPrintable(out));
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

void Jet4ReadersTest::mdbReaderReadsEveryValue()
{
    // The test is skipped, not failed, where node or the package is absent, so it runs only where
    // npm has installed mdb-reader.
    if (QStandardPaths::findExecutable("node").isEmpty()
        || !QFileInfo::exists(qEnvironmentVariable("DIVET_SOURCE_DIR") + "/node_modules/mdb-reader/package.json"))
        QSKIP("node or node_modules/mdb-reader is missing (npm ci installs it)");

    const QJsonObject dump = mdbReaderDump(path_);
    // mdb-reader must decode the password from the header written in initTestCase.
    QCOMPARE(dump.value("password").toString(), QStringLiteral("brisk"));
    const QJsonObject tables = dump.value("tables").toObject();
    // The dump must hold exactly as many tables as were written; each is then looked up by name.
    QCOMPARE(tables.keys().size(), qsizetype(tables_.size()));
    for (const jet4::Table &table : tables_) {
        const QJsonObject read = tables.value(QString::fromStdString(table.name)).toObject();
        const QJsonArray columns = read.value("columns").toArray();
        QCOMPARE(columns.size(), qsizetype(table.columns.size()));
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            QCOMPARE(columns[c].toObject().value("name").toString(), QString::fromStdString(table.columns[c].name));
            // Each column must report the type it was written with, named as jsonTypeName names
            // it.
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

void Jet4ReadersTest::mdbReaderDecodesThePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("creationDate");
    // An empty password must read back as JSON null, not as empty text.
    QTest::newRow("no password") << QString() << 45000.0;
    QTest::newRow("Turkish letters, time of day") << QStringLiteral("Şifre ğüıİ") << 39448.75;
    // Twenty characters, the longest the writer takes, with a creation date whose four low bytes
    // are 1, 2, 3 and 4, none of them zero.
    QTest::newRow("twenty characters, date that fills all four mask bytes")
        << QStringLiteral("abcdefghijklmnopqrsş") << double(0x01020304);
}

void Jet4ReadersTest::mdbReaderDecodesThePassword()
{
    if (QStandardPaths::findExecutable("node").isEmpty()
        || !QFileInfo::exists(qEnvironmentVariable("DIVET_SOURCE_DIR") + "/node_modules/mdb-reader/package.json"))
        QSKIP("node or node_modules/mdb-reader is missing (npm ci installs it)");
    QFETCH(QString, password);
    QFETCH(double, creationDate);

    const QString path = dir_.filePath("password.mdb");
    // Each data row writes password.mdb with its own password and creation date.
    jet4::writeDatabase(path.toStdString(), {sample::verseTable("divet", 2)}, {password.toStdString(), creationDate});
    const QJsonValue read = mdbReaderDump(path).value("password");
    if (password.isEmpty())
        QVERIFY(read.isNull());
    else
        QCOMPARE(read.toString(), password);
}

QTEST_GUILESS_MAIN(Jet4ReadersTest)
#include "jet4readers_test.moc"
