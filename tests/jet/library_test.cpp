// The Jet library on its own, built and linked with nothing of the program:
// the structures both sides share, encoded as Access lays them out and
// decoded back; what the writer writes read back through the reader, value
// for value and type for type, in both formats; the reader's refusals, its
// own errors.

#include "jet/format/codes.h"
#include "jet/format/memocell.h"
#include "jet/format/nullmask.h"
#include "jet/format/usagemap.h"
#include "jet/read/readerror.h"
#include "jet/read/recordset.h"
#include "jet/write/jetwriter.h"
#include "sampletables.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <span>

using PageList = std::vector<std::uint32_t>;
Q_DECLARE_METATYPE(PageList)
Q_DECLARE_METATYPE(jet::write::DatabaseOptions)

namespace {

QByteArray bytesOf(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

template <std::size_t N>
QByteArray bytesOf(const std::array<std::uint8_t, N> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(N));
}

std::span<const std::uint8_t> span(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

QByteArray written(const std::vector<jet::write::Table> &tables, const jet::write::DatabaseOptions &options)
{
    return bytesOf(jet::write::buildDatabase(tables, options));
}

// What the reader should give for what was written into a column of `type`.
jet::read::Value expected(const jet::write::CellValue &value, jet::ColumnType type)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    if (const auto *whole = std::get_if<std::int64_t>(&value)) {
        switch (type) {
        case jet::ColumnType::Integer: return std::int16_t(*whole);
        case jet::ColumnType::LongInteger: return std::int32_t(*whole);
        default: return double(*whole);
        }
    }
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    return {};
}

jet::read::ReadError::Kind refusal(const QByteArray &file, const QString &password, const QString &table)
{
    try {
        jet::read::Recordset rows(file, password, table);
    } catch (const jet::read::ReadError &error) {
        return error.kind();
    }
    QTest::qFail("the file was read", __FILE__, __LINE__);
    return {};
}

} // namespace

class JetLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void usageMap_data();
    void usageMap();
    void memoCell();
    void nullMask();
    void writtenReadsBack_data();
    void writtenReadsBack();
    void refusals();
};

void JetLibraryTest::usageMap_data()
{
    QTest::addColumn<PageList>("pages");
    QTest::addColumn<QByteArray>("map");
    QTest::newRow("none") << PageList{} << QByteArray::fromHex("00" "00000000" "00");
    QTest::newRow("one") << PageList{5} << QByteArray::fromHex("00" "05000000" "01");
    QTest::newRow("three, over two bytes") << PageList{5, 7, 13} << QByteArray::fromHex("00" "05000000" "0501");
    QTest::newRow("a byte of none between") << PageList{3, 20} << QByteArray::fromHex("00" "03000000" "010002");
    QTest::newRow("far on") << PageList{70000, 70007} << QByteArray::fromHex("00" "70110100" "81");
}

// An inline usage map as the writer writes it, and the pages read from it.
void JetLibraryTest::usageMap()
{
    QFETCH(PageList, pages);
    QFETCH(QByteArray, map);
    QCOMPARE(bytesOf(jet::usagemap::encodeInline(pages)), map);
    const auto decoded = jet::usagemap::decodeInline(map);
    QVERIFY(decoded);
    QCOMPARE(*decoded, std::vector<std::int64_t>(pages.begin(), pages.end()));

    QVERIFY(!jet::usagemap::decodeInline(map.left(jet::UsageMap::InlineHeader - 1)));
    QByteArray onMapPages = map;
    onMapPages[0] = char(jet::UsageMap::OnMapPages);
    QVERIFY(!jet::usagemap::decodeInline(onMapPages));
}

// The cell of a memo in its row, on one long-value page and chained, and a
// link of the chain.
void JetLibraryTest::memoCell()
{
    using jet::memocell::Header;
    const Header onePage{jet::Memo::OnePage, 300, jet::pageAndRow(7, 2)};
    const QByteArray onePageCell = QByteArray::fromHex("2c010040" "02070000" "00000000");
    QCOMPARE(bytesOf(jet::memocell::encode(onePage)), onePageCell);
    QCOMPARE(jet::memocell::decode(onePageCell), std::optional(onePage));

    const Header chain{jet::Memo::PageChain, 5000, jet::pageAndRow(9, 0)};
    const QByteArray chainCell = QByteArray::fromHex("88130000" "00090000" "00000000");
    QCOMPARE(bytesOf(jet::memocell::encode(chain)), chainCell);
    QCOMPARE(jet::memocell::decode(chainCell), std::optional(chain));

    const QByteArray ok = QByteArray::fromHex("4f006b00");
    const QByteArray inRowCell = QByteArray::fromHex("04000080" "00000000" "00000000" "4f006b00");
    QCOMPARE(bytesOf(jet::memocell::encodeInRow(span(ok))), inRowCell);
    QCOMPARE(jet::memocell::decode(inRowCell), std::optional(Header{jet::Memo::InRow, 4, 0}));
    QVERIFY(!jet::memocell::decode(onePageCell.left(jet::Memo::CellSize - 1)));

    const QByteArray link = QByteArray::fromHex("01080000" "616263");
    QCOMPARE(bytesOf(jet::memocell::encodeLink(jet::pageAndRow(8, 1), span(QByteArray("abc")))), link);
    const auto decodedLink = jet::memocell::decodeLink(link);
    QVERIFY(decodedLink);
    QCOMPARE(decodedLink->next, jet::pageAndRow(8, 1));
    QCOMPARE(decodedLink->piece, QByteArrayView("abc"));
    QCOMPARE(jet::memocell::decodeLink(link.left(4))->piece.size(), 0);
    QVERIFY(!jet::memocell::decodeLink(link.left(3)));
}

void JetLibraryTest::nullMask()
{
    QCOMPARE(jet::nullmask::size(0), std::size_t(0));
    QCOMPARE(jet::nullmask::size(8), std::size_t(1));
    QCOMPARE(jet::nullmask::size(9), std::size_t(2));

    const std::vector<int> holding{0, 3, 9};
    std::vector<std::uint8_t> mask(jet::nullmask::size(10));
    for (const int number : holding)
        jet::nullmask::set(mask, number);
    QCOMPARE(bytesOf(mask), QByteArray::fromHex("0902"));
    for (int number = 0; number < 16; ++number)
        QCOMPARE(jet::nullmask::isSet(bytesOf(mask), number),
                 std::find(holding.begin(), holding.end(), number) != holding.end());
}

void JetLibraryTest::writtenReadsBack_data()
{
    QTest::addColumn<jet::write::DatabaseOptions>("options");
    QTest::newRow("Jet 4") << jet::write::DatabaseOptions{.password = "gizli"};
    QTest::newRow("Jet 4, compressed") << jet::write::DatabaseOptions{.password = "gizli", .compressText = true};
    QTest::newRow("Jet 3") << jet::write::DatabaseOptions{.password = "gizli", .version = jet::Version::Jet3};
}

// Memos from empty to several pages long: in the row, on one page and
// chained.
void JetLibraryTest::writtenReadsBack()
{
    QFETCH(jet::write::DatabaseOptions, options);
    const jet::write::Table table = sample::verseTable("ayetler", 40);
    const QByteArray file = written({table}, options);

    jet::read::Recordset rows(file, QStringLiteral("gizli"), QStringLiteral("AYETLER"));
    QCOMPARE(rows.columnCount(), qsizetype(table.columns.size()));
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        QCOMPARE(rows.columnNames()[qsizetype(c)], QString::fromStdString(table.columns[c].name));
    std::size_t row = 0;
    for (bool onRow = rows.moveFirst(); onRow; onRow = rows.moveNext(), ++row) {
        QVERIFY(row < table.rows.size());
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const jet::ColumnType type = rows.columnType(qsizetype(c));
            const jet::read::Value value = rows.value(qsizetype(c));
            QCOMPARE(rows.isNull(qsizetype(c)), std::holds_alternative<std::monostate>(value));
            if (value != expected(table.rows[row][c], type))
                QFAIL(qPrintable(QStringLiteral("row %1, column %2 differs").arg(row + 1).arg(c)));
        }
    }
    QCOMPARE(row, table.rows.size());
    QVERIFY(!rows.onRow());
    QCOMPARE(rows.columnIndex(QStringLiteral("VERSE")), rows.columnIndex(QStringLiteral("Verse")));
    QVERIFY(!rows.columnIndex(QStringLiteral("nothing")));
}

void JetLibraryTest::refusals()
{
    using Kind = jet::read::ReadError::Kind;
    const QByteArray file = written({sample::fixedColumnsOnly()}, {.password = "gizli"});
    QCOMPARE(refusal(file, QStringLiteral("Gizli"), QStringLiteral("sayilar")), Kind::WrongPassword);
    QCOMPARE(refusal(file, QStringLiteral("gizli"), QStringLiteral("ayetler")), Kind::TableNotFound);
    QCOMPARE(refusal(file.left(file.size() - 1), QStringLiteral("gizli"), QStringLiteral("sayilar")), Kind::Damaged);
    QCOMPARE(refusal(QByteArray(4096, 'x'), QString(), QStringLiteral("sayilar")), Kind::Damaged);
    try {
        jet::read::Recordset rows(file, QStringLiteral("gizli"), QStringLiteral("nirede"));
    } catch (const jet::read::ReadError &error) {
        QCOMPARE(error.table(), QStringLiteral("nirede"));
    }
}

QTEST_GUILESS_MAIN(JetLibraryTest)
#include "library_test.moc"
