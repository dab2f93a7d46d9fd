// Round trips of the Jet writer, in both formats, through the reader the
// program reads its database with, and the refusals. The header's password
// is header_test's.

#include "jet/write/jetwriter.h"
#include "sampletables.h"
#include "tests/common/jetreadertable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>

using Tables = std::vector<jet::write::Table>;
Q_DECLARE_METATYPE(Tables)
Q_DECLARE_METATYPE(jet::write::DatabaseOptions)
Q_DECLARE_METATYPE(jet::Version)

namespace {

int typeCode(jet::ColumnType type)
{
    switch (type) {
    case jet::ColumnType::Integer: return 0x03;
    case jet::ColumnType::LongInteger: return 0x04;
    case jet::ColumnType::Double: return 0x07;
    case jet::ColumnType::Text: return 0x0a;
    case jet::ColumnType::Memo: return 0x0c;
    default: break;
    }
    return -1;
}

// The reader table hands every value over as text, Null as a null text.
bool readsAs(const QString &actual, const jet::write::CellValue &expected)
{
    if (const auto *text = std::get_if<std::string>(&expected))
        return !actual.isNull() && actual == QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&expected))
        return actual == QString::number(*whole);
    if (const auto *real = std::get_if<double>(&expected)) {
        bool ok = false;
        return actual.toDouble(&ok) == *real && ok;
    }
    return actual.isNull();
}

QString describe(const jet::write::CellValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return '"' + QString::fromStdString(*text).left(40) + '"';
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return QString::number(*real, 'g', 17);
    return QStringLiteral("Null");
}

jet::write::Table oneColumn(jet::ColumnType type, jet::write::CellValue value)
{
    return {"t", {{"c", type}}, {{std::move(value)}}};
}

void addFormatColumn()
{
    QTest::addColumn<jet::Version>("format");
}

// One row per format: name prefixed with the format.
QTestData &newRow(jet::Version format, const char *name)
{
    return QTest::addRow("%s, %s", format == jet::Version::Jet3 ? "Jet 3" : "Jet 4", name) << format;
}

constexpr jet::Version bothFormats[] = {jet::Version::Jet4, jet::Version::Jet3};

} // namespace

class JetWriterTest : public QObject {
    Q_OBJECT

private slots:
    void roundTripThroughTheReader_data();
    void roundTripThroughTheReader();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
    void failedWriteLeavesTheTargetAlone();
};

void JetWriterTest::roundTripThroughTheReader_data()
{
    addFormatColumn();
    QTest::addColumn<Tables>("tables");
    for (const jet::Version format : bothFormats) {
        newRow(format, "every type, Null, Turkish letters, memos") << Tables{sample::verseTable("divet", 40)};
        newRow(format, "no rows") << Tables{sample::verseTable("divet", 0)};
        newRow(format, "one row") << Tables{sample::verseTable("divet", 1)};
        newRow(format, "7000 rows") << Tables{sample::verseTable("divet", 7000)};
        newRow(format, "several tables, one without variable columns")
            << Tables{sample::verseTable("divet", 30), sample::fixedColumnsOnly(), sample::verseTable("bos", 0)};
    }
}

void JetWriterTest::roundTripThroughTheReader()
{
    QFETCH(jet::Version, format);
    QFETCH(Tables, tables);
    QTemporaryDir dir;
    const QString path = dir.filePath("round.mdb");
    jet::write::writeDatabase(path.toStdString(), tables, {"brisk", 45000.0, format});

    for (const jet::write::Table &table : tables) {
        const JetReaderTable read = readWithJetReader(path, QString::fromStdString(table.name), "brisk");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QStringList names;
        QList<int> types;
        for (const jet::write::Column &column : table.columns) {
            names << QString::fromStdString(column.name);
            types << typeCode(column.type);
        }
        QCOMPARE(read.columns, names);
        QCOMPARE(read.columnTypes, types);
        QCOMPARE(read.rows.size(), qsizetype(table.rows.size()));
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                QVERIFY2(readsAs(read.rows[r][c], table.rows[r][c]),
                         qPrintable(QStringLiteral("%1 row %2 column %3: read \"%4\", wrote %5")
                                        .arg(QString::fromStdString(table.name))
                                        .arg(r + 1)
                                        .arg(c + 1)
                                        .arg(read.rows[r][c].left(40), describe(table.rows[r][c]))));
    }
}

void JetWriterTest::refusesWhatDoesNotFit_data()
{
    using jet::ColumnType;
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<jet::write::DatabaseOptions>("options");
    QTest::addColumn<QString>("message");
    const jet::write::DatabaseOptions plain;
    const jet::write::DatabaseOptions jet3{"brisk", 45000.0, jet::Version::Jet3};
    jet::write::Table latvianName = sample::verseTable("divet", 3);
    latvianName.rows[2][0] = std::string("Sūra");
    jet::write::Table shortRow = sample::verseTable("divet", 3);
    shortRow.rows[2].pop_back();
    jet::write::Table longRow = sample::verseTable("divet", 3);
    longRow.rows[1].resize(7, jet::write::Null{});

    QTest::newRow("text in Integer") << Tables{oneColumn(ColumnType::Integer, std::string("12"))} << plain
                                     << "text does not fit a Integer column";
    QTest::newRow("double in Long Integer") << Tables{oneColumn(ColumnType::LongInteger, 7.5)} << plain
                                            << "a double does not fit a Long Integer column";
    QTest::newRow("number in Text") << Tables{oneColumn(ColumnType::Text, std::int64_t(5))} << plain
                                    << "a whole number does not fit a Text column";
    QTest::newRow("text in Double") << Tables{oneColumn(ColumnType::Double, std::string("7.5"))} << plain
                                    << "text does not fit a Double column";
    QTest::newRow("256 characters in Text")
        << Tables{oneColumn(ColumnType::Text, sample::turkishText(256))} << plain
        << "column \"c\": text of 256 characters is longer than 255";
    QTest::newRow("Integer above 32767") << Tables{oneColumn(ColumnType::Integer, std::int64_t(32768))} << plain
                                         << "32768 is outside the Integer range";
    QTest::newRow("Integer below -32768") << Tables{oneColumn(ColumnType::Integer, std::int64_t(-32769))}
                                          << plain << "-32769 is outside the Integer range";
    QTest::newRow("Long Integer above its range")
        << Tables{oneColumn(ColumnType::LongInteger, std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)}
        << plain << "2147483648 is outside the Long Integer range";
    QTest::newRow("a Yes/No column") << Tables{oneColumn(ColumnType::Boolean, jet::write::Null{})} << plain
                                     << "column \"c\": the writer writes only Text, Memo, Integer";
    QTest::newRow("row too short") << Tables{shortRow} << plain << "row 3: 5 values for 6 columns";
    QTest::newRow("row too long") << Tables{longRow} << plain << "row 2: 7 values for 6 columns";
    QTest::newRow("text that is not UTF-8") << Tables{oneColumn(ColumnType::Memo, std::string("a\xff"))} << plain
                                            << "not valid UTF-8";
    QTest::newRow("text that starts with a byte-order mark")
        << Tables{oneColumn(ColumnType::Text, std::string("\xef\xbb\xbf" "abc"))} << plain << "byte-order mark";
    QTest::newRow("creation date that is not a number")
        << Tables{} << jet::write::DatabaseOptions{"brisk", std::numeric_limits<double>::quiet_NaN()}
        << "creation date";
    QTest::newRow("password of 21 characters")
        << Tables{} << jet::write::DatabaseOptions{"abcdefghijklmnopqrstu", 45000.0} << "more than 20 characters";

    // Jet 3 holds text in code page 1254; what it cannot hold is named.
    QTest::newRow("Jet 3, letter outside code page 1254 in Text")
        << Tables{latvianName} << jet3
        << "row 3, column \"sure\": the character \"ū\" (U+016B) has no place in code page 1254";
    QTest::newRow("Jet 3, letter outside code page 1254 in Memo")
        << Tables{oneColumn(ColumnType::Memo, std::string("Allah \xef\xb7\xb2"))} << jet3 << "(U+FDF2)";
    QTest::newRow("Jet 3, letter outside code page 1254 in the password")
        << Tables{} << jet::write::DatabaseOptions{"ﬁrst", 45000.0, jet::Version::Jet3} << "password: the character";
    QTest::newRow("Jet 3, 256 characters in Text")
        << Tables{oneColumn(ColumnType::Text, sample::turkishText(256))} << jet3
        << "column \"c\": text of 256 characters is longer than 255";
    QTest::newRow("Jet 3, password of 21 characters")
        << Tables{} << jet::write::DatabaseOptions{"abcdefghijklmnopqrstş", 45000.0, jet::Version::Jet3}
        << "more than 20 characters";
}

void JetWriterTest::refusesWhatDoesNotFit()
{
    QFETCH(Tables, tables);
    QFETCH(jet::write::DatabaseOptions, options);
    QFETCH(QString, message);
    QTemporaryDir dir;
    try {
        jet::write::writeDatabase(dir.filePath("refused.mdb").toStdString(), tables, options);
        QFAIL("no WriteError");
    } catch (const jet::write::WriteError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
    QVERIFY(QDir(dir.path()).isEmpty());
}

void JetWriterTest::failedWriteLeavesTheTargetAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("divette.mdb");
    jet::write::writeDatabase(path.toStdString(), {sample::verseTable("divet", 5)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const jet::write::Table refused = oneColumn(jet::ColumnType::Integer, 1.5);
    QVERIFY_THROWS_EXCEPTION(jet::write::WriteError, jet::write::writeDatabase(path.toStdString(), {refused}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"divette.mdb"});

    QVERIFY_THROWS_EXCEPTION(jet::write::WriteError,
                             jet::write::writeDatabase(dir.filePath("missing/x.mdb").toStdString(),
                                                       {sample::verseTable("divet", 1)}));
}

QTEST_GUILESS_MAIN(JetWriterTest)
#include "writer_test.moc"
