// Round trips of the Jet writer, in both formats, through the reader the
// program reads its database with, plus the password header and the
// refusals.

#include "datapack/jet4writer.h"
#include "tests/common/jetreadertable.h"
#include "sampletables.h"
#include "textdata/codepage.h"
#include "textdata/jetheader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>

using Tables = std::vector<jet4::Table>;
// Lets QTest data columns carry the table lists, the options and the format.
Q_DECLARE_METATYPE(Tables)
Q_DECLARE_METATYPE(jet4::DatabaseOptions)
Q_DECLARE_METATYPE(jet4::Format)

namespace {

// These are the type codes the reader table must report in columnTypes, in column order; an
// unlisted type gives -1.
int typeCode(jet4::ColumnType type)
{
    switch (type) {
    case jet4::ColumnType::Integer: return 0x03;
    case jet4::ColumnType::LongInteger: return 0x04;
    case jet4::ColumnType::Double: return 0x07;
    case jet4::ColumnType::Text: return 0x0a;
    case jet4::ColumnType::Memo: return 0x0c;
    }
    return -1;
}

// The reader table hands every value over as text, Null as a null text.
bool readsAs(const QString &actual, const jet4::Value &expected)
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

// Renders a written value for failure messages; 17 significant digits print a double precisely
// enough to tell it from any other.
QString describe(const jet4::Value &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return '"' + QString::fromStdString(*text).left(40) + '"';
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return QString::number(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return QString::number(*real, 'g', 17);
    return QStringLiteral("Null");
}

// Fixed-size columns only: adet runs from -5 to 4, and oran is Null where r is a multiple of 3 and
// r*0.5 elsewhere, e.g. 2.0 for r = 4.
jet4::Table fixedColumnsOnly()
{
    jet4::Table table{"sayilar", {{"adet", jet4::ColumnType::Integer}, {"oran", jet4::ColumnType::Double}}, {}};
    for (int r = 0; r < 10; ++r) {
        jet4::Row &row = table.rows.emplace_back();
        row.emplace_back(std::int64_t(r - 5));
        if (r % 3)
            row.emplace_back(r * 0.5);
        else
            row.emplace_back(jet4::Null{});
    }
    return table;
}

// A table "t" with one column "c" and one row holding value; the refusal messages name that
// column.
jet4::Table oneColumn(jet4::ColumnType type, jet4::Value value)
{
    return {"t", {{"c", type}}, {{std::move(value)}}};
}

void addFormatColumn()
{
    QTest::addColumn<jet4::Format>("format");
}

// One row per format: name prefixed with the format.
QTestData &newRow(jet4::Format format, const char *name)
{
    // Adds a row named after the format, e.g. "Jet 3, no rows", and fills its first column.
    // addFormatColumn must therefore come first in each _data function that uses it.
    return QTest::addRow("%s, %s", format == jet4::Format::Jet3 ? "Jet 3" : "Jet 4", name) << format;
}

// Each case runs twice, Jet 4 first, then Jet 3.
constexpr jet4::Format bothFormats[] = {jet4::Format::Jet4, jet4::Format::Jet3};

} // namespace

class Jet4WriterTest : public QObject {
    Q_OBJECT

private slots:
    void roundTripThroughTheReader_data();
    void roundTripThroughTheReader();
    void passwordReadsBack_data();
    void passwordReadsBack();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
    void failedWriteLeavesTheTargetAlone();
};

void Jet4WriterTest::roundTripThroughTheReader_data()
{
    addFormatColumn();
    QTest::addColumn<Tables>("tables");
    for (const jet4::Format format : bothFormats) {
        newRow(format, "every type, Null, Turkish letters, memos") << Tables{sample::verseTable("divet", 40)};
        newRow(format, "no rows") << Tables{sample::verseTable("divet", 0)};
        newRow(format, "one row") << Tables{sample::verseTable("divet", 1)};
        newRow(format, "7000 rows") << Tables{sample::verseTable("divet", 7000)};
        // sayilar has only fixed-size columns, and bos has no rows.
        newRow(format, "several tables, one without variable columns")
            << Tables{sample::verseTable("divet", 30), fixedColumnsOnly(), sample::verseTable("bos", 0)};
    }
}

void Jet4WriterTest::roundTripThroughTheReader()
{
    QFETCH(jet4::Format, format);
    QFETCH(Tables, tables);
    QTemporaryDir dir;
    const QString path = dir.filePath("round.mdb");
    // Written with password "brisk", so the reader below must open each table with that same
    // password.
    jet4::writeDatabase(path.toStdString(), tables, {"brisk", 45000.0, format});

    for (const jet4::Table &table : tables) {
        const JetReaderTable read = readWithJetReader(path, QString::fromStdString(table.name), "brisk");
        // A reader error fails the row at once and shows its text.
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QStringList names;
        QList<int> types;
        for (const jet4::Column &column : table.columns) {
            names << QString::fromStdString(column.name);
            types << typeCode(column.type);
        }
        QCOMPARE(read.columns, names);
        // Names and type codes must match the written columns in order.
        QCOMPARE(read.columnTypes, types);
        QCOMPARE(read.rows.size(), qsizetype(table.rows.size()));
        // Every cell is checked; the message gives the 1-based row and column, the read text cut
        // to 40 characters and the written value.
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

void Jet4WriterTest::passwordReadsBack_data()
{
    addFormatColumn();
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("creationDate");
    for (const jet4::Format format : bothFormats) {
        newRow(format, "no password") << QString() << 45000.0;
        newRow(format, "plain") << QStringLiteral("brisk") << 45000.0;
        newRow(format, "Turkish letters, time of day") << QStringLiteral("Şifre ğüıİ") << 39448.75;
        // Twenty characters is the longest password the writer takes; 21 are refused below.
        newRow(format, "twenty characters") << QStringLiteral("abcdefghijklmnopqrsş") << 36526.0;
        // A creation date whose four low bytes are 1, 2, 3 and 4, none of them zero.
        newRow(format, "date that fills all four mask bytes") << QStringLiteral("brisk") << double(0x01020304);
    }
}

void Jet4WriterTest::passwordReadsBack()
{
    QFETCH(jet4::Format, format);
    QFETCH(QString, password);
    QFETCH(double, creationDate);
    // buildDatabase gives the file's bytes in memory, so the header is checked without writing a
    // file.
    const std::vector<std::uint8_t> bytes =
        jet4::buildDatabase({sample::verseTable("divet", 3)}, {password.toStdString(), creationDate, format});
    const QByteArray file(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));

    // The program's own header reader sees the version and password; the
    // readers test has mdb-reader decode the same cases.
    const auto version = format == jet4::Format::Jet3 ? JetHeader::Version::Jet3 : JetHeader::Version::Jet4;
    // JetHeader must detect the format written and decode the password by that format's rules; no
    // password must come back empty.
    QCOMPARE(JetHeader::version(file), std::optional(version));
    QCOMPARE(JetHeader::password(file, version), password);
    // The password is never in the file as plain text.
    if (!password.isEmpty()) {
        // The plain form differs by format: Jet 3 as code page 1254 bytes, Jet 4 as the string's
        // UTF-16 units copied byte for byte from memory.
        const QByteArray plain = format == jet4::Format::Jet3
            ? CodePage::encode(CodePage::WindowsTurkish, password).value()
            : QByteArray(reinterpret_cast<const char *>(password.utf16()), password.size() * 2);
        QVERIFY(!file.contains(plain));
    }
}

void Jet4WriterTest::refusesWhatDoesNotFit_data()
{
    using jet4::ColumnType;
    QTest::addColumn<Tables>("tables");
    QTest::addColumn<jet4::DatabaseOptions>("options");
    QTest::addColumn<QString>("message");
    // plain holds default options; jet3 sets the password, the creation date and the Jet 3 format.
    const jet4::DatabaseOptions plain;
    const jet4::DatabaseOptions jet3{"brisk", 45000.0, jet4::Format::Jet3};
    jet4::Table latvianName = sample::verseTable("divet", 3);
    // Row index 2 is the message's row 3: the writer counts rows from 1 and names the column, here
    // sure.
    latvianName.rows[2][0] = std::string("Sūra");
    jet4::Table shortRow = sample::verseTable("divet", 3);
    // Dropping the last value leaves 5 values for the table's 6 columns.
    shortRow.rows[2].pop_back();
    jet4::Table longRow = sample::verseTable("divet", 3);
    // Padding row index 1 with Null up to 7 values makes it one too long, reported as row 2.
    longRow.rows[1].resize(7, jet4::Null{});

    // Each message only has to appear within the error text, so a distinctive part of it is
    // enough.
    QTest::newRow("text in Integer") << Tables{oneColumn(ColumnType::Integer, std::string("12"))} << plain
                                     << "text does not fit a Integer column";
    QTest::newRow("double in Long Integer") << Tables{oneColumn(ColumnType::LongInteger, 7.5)} << plain
                                            << "a double does not fit a Long Integer column";
    QTest::newRow("number in Text") << Tables{oneColumn(ColumnType::Text, std::int64_t(5))} << plain
                                    << "a whole number does not fit a Text column";
    QTest::newRow("text in Double") << Tables{oneColumn(ColumnType::Double, std::string("7.5"))} << plain
                                    << "text does not fit a Double column";
    // 256 characters is one past the Text limit; the count is turkishText's length in UTF-16
    // units, not UTF-8 bytes.
    QTest::newRow("256 characters in Text")
        << Tables{oneColumn(ColumnType::Text, sample::turkishText(256))} << plain
        << "column \"c\": text of 256 characters is longer than 255";
    // The Integer range runs from -32768 to 32767; this row and the next each pass one bound by
    // one.
    QTest::newRow("Integer above 32767") << Tables{oneColumn(ColumnType::Integer, std::int64_t(32768))} << plain
                                         << "32768 is outside the Integer range";
    QTest::newRow("Integer below -32768") << Tables{oneColumn(ColumnType::Integer, std::int64_t(-32769))}
                                          << plain << "-32769 is outside the Integer range";
    // One above the largest 32-bit value, computed in 64 bits so the sum does not overflow.
    QTest::newRow("Long Integer above its range")
        << Tables{oneColumn(ColumnType::LongInteger, std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)}
        << plain << "2147483648 is outside the Long Integer range";
    QTest::newRow("row too short") << Tables{shortRow} << plain << "row 3: 5 values for 6 columns";
    QTest::newRow("row too long") << Tables{longRow} << plain << "row 2: 7 values for 6 columns";
    // A lone 0xff byte is never valid UTF-8.
    QTest::newRow("text that is not UTF-8") << Tables{oneColumn(ColumnType::Memo, std::string("a\xff"))} << plain
                                            << "not valid UTF-8";
    // Two literals keep "abc" out of the last hex escape, which would otherwise swallow those
    // letters as hex digits.
    QTest::newRow("text that starts with a byte-order mark")
        << Tables{oneColumn(ColumnType::Text, std::string("\xef\xbb\xbf" "abc"))} << plain << "byte-order mark";
    // With no tables at all, a NaN creation date alone must be refused.
    QTest::newRow("creation date that is not a number")
        << Tables{} << jet4::DatabaseOptions{"brisk", std::numeric_limits<double>::quiet_NaN()}
        << "creation date";
    // 21 characters, one more than a password may hold.
    QTest::newRow("password of 21 characters")
        << Tables{} << jet4::DatabaseOptions{"abcdefghijklmnopqrstu", 45000.0} << "more than 20 characters";

    // Jet 3 holds text in code page 1254; what it cannot hold is named.
    QTest::newRow("Jet 3, letter outside code page 1254 in Text")
        << Tables{latvianName} << jet3
        << "row 3, column \"sure\": the character \"ū\" (U+016B) has no place in code page 1254";
    // Only the code point named in the message is checked.
    QTest::newRow("Jet 3, letter outside code page 1254 in Memo")
        << Tables{oneColumn(ColumnType::Memo, std::string("Allah \xef\xb7\xb2"))} << jet3 << "(U+FDF2)";
    QTest::newRow("Jet 3, letter outside code page 1254 in the password")
        << Tables{} << jet4::DatabaseOptions{"ﬁrst", 45000.0, jet4::Format::Jet3} << "password: the character";
    QTest::newRow("Jet 3, 256 characters in Text")
        << Tables{oneColumn(ColumnType::Text, sample::turkishText(256))} << jet3
        << "column \"c\": text of 256 characters is longer than 255";
    // In Jet 3 as well, 21 characters are refused, the last of them a Turkish letter.
    QTest::newRow("Jet 3, password of 21 characters")
        << Tables{} << jet4::DatabaseOptions{"abcdefghijklmnopqrstş", 45000.0, jet4::Format::Jet3}
        << "more than 20 characters";
}

void Jet4WriterTest::refusesWhatDoesNotFit()
{
    QFETCH(Tables, tables);
    QFETCH(jet4::DatabaseOptions, options);
    QFETCH(QString, message);
    QTemporaryDir dir;
    try {
        jet4::writeDatabase(dir.filePath("refused.mdb").toStdString(), tables, options);
        QFAIL("no WriteError");
    } catch (const jet4::WriteError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
    // A refused write must leave nothing in the folder, neither the target nor any temporary file.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void Jet4WriterTest::failedWriteLeavesTheTargetAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("divette.mdb");
    // A good file is written first, and its bytes are kept for comparison after the failing write.
    jet4::writeDatabase(path.toStdString(), {sample::verseTable("divet", 5)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QVERIFY_THROWS_EXCEPTION(jet4::WriteError,
                             jet4::writeDatabase(path.toStdString(), {oneColumn(jet4::ColumnType::Integer, 1.5)}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The folder must still hold only the target, with no file left over from the failed write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"divette.mdb"});

    // A target whose folder does not exist must raise WriteError too.
    QVERIFY_THROWS_EXCEPTION(jet4::WriteError, jet4::writeDatabase(dir.filePath("missing/x.mdb").toStdString(),
                                                                   {sample::verseTable("divet", 1)}));
}

QTEST_GUILESS_MAIN(Jet4WriterTest)
#include "jet4writer_test.moc"
