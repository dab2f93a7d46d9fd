/*
 * Builds a Jet database file for tests: one table with a row per verse, whose first rows also
 * carry the sura names, lengths and first verse numbers, turned into bytes by
 * jet::write::buildDatabase. The with... methods change that table, add other tables or change the
 * write options, and each returns the object so calls chain; bytes() builds the file last, then
 * writes the column counts chosen for single rows and may cut the file short. tableRowSpan finds a
 * row's bytes in a built file by walking the table's data pages, which is how those counts are
 * placed. writeConsistent writes an unchanged fixture built once per process.
 */
#include "tests/common/fixturedatabase.h"

#include "divetconfig.h"
#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "tools/pack/divettablelayout.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <numeric>
#include <stdexcept>

namespace {

// One count per sura, in sura order; firstVerse and suraAndVerse derive the verse numbering from
// them, and the assert below ties their sum to VerseRows at compile time.
constexpr std::array<int, FixtureDatabase::SuraRows> RealVerseCounts = {
    7,   286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52, 99, 128, 111, 110, 98, 135,
    112, 78,  118, 64,  77,  227, 93,  88, 69,  60,  34,  30,  73, 54, 45, 83,  182, 88,  75, 85,
    54,  53,  89,  59,  37,  35,  38,  29, 18,  45,  60,  49,  62, 55, 78, 96,  29,  22,  24, 13,
    14,  11,  11,  18,  12,  12,  30,  52, 52,  44,  28,  28,  20, 56, 40, 31,  50,  40,  46, 42,
    29,  19,  36,  25,  22,  17,  19,  26, 30,  20,  15,  21,  11, 8,  8,  19,  5,   8,   8,  11,
    11,  8,   3,   9,   5,   4,   7,   3,  6,   3,   5,   4,   5,  6};
static_assert(std::accumulate(RealVerseCounts.begin(), RealVerseCounts.end(), 0) == FixtureDatabase::VerseRows);

std::string utf8(const QString &text)
{
    // QString::toStdString gives UTF-8 bytes.
    return text.toStdString();
}

// Sura and verse-in-sura of a verse number.
std::pair<int, int> suraAndVerse(int verseNumber)
{
    int sura = 1;
    // Walks forward while the next sura starts at or before the verse: with the first counts 7 and
    // 286, verse 8 stops at sura 2, whose first verse is 8, giving verse 8 - 8 + 1 = 1.
    while (sura < FixtureDatabase::SuraRows && FixtureDatabase::firstVerse(sura + 1) <= verseNumber)
        ++sura;
    return {sura, verseNumber - FixtureDatabase::firstVerse(sura) + 1};
}

jet::write::CellValue toValue(const QVariant &value)
{
    if (value.isNull())
        return jet::write::Null{};
    // Every integer kind becomes a 64-bit whole number and both floating kinds a double; any other
    // type is refused.
    switch (value.typeId()) {
    case QMetaType::QString:
        return utf8(value.toString());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return std::int64_t(value.toLongLong());
    default:
        throw std::invalid_argument("a fixture cell takes text, a number or Null");
    }
}

bool fits(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

jet::write::CellValue asText(const jet::write::CellValue &value)
{
    // Turns a number into text so a column widened to Text keeps its earlier values; 17
    // significant digits are enough to give back the same double when read.
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (const auto *number = std::get_if<double>(&value))
        return QString::number(*number, 'g', 17).toStdString();
    return value;
}

// The fixture's one table is defined on the page after the catalog's; its
// data pages name that page as their owner.
constexpr quint32 TableDefinitionPage = jet::Catalog::DefinitionPage + 1;

const QByteArray &consistentBytes()
{
    // Built on first use and kept for the process, so every writeConsistent writes the same bytes
    // without building them again.
    static const QByteArray bytes = FixtureDatabase().bytes();
    return bytes;
}

} // namespace

// The table's data pages hold the rows in order, each page its rows from
// the end backwards.
TableRowSpan tableRowSpan(const QByteArray &file, jet::Version fileFormat, int row)
{
    const jet::Format &format = jet::Format::of(fileFormat);
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const qsizetype pageSize = qsizetype(format.pageSize);
    int rowsBefore = 0;
    // Pages up to the table's definition are skipped; later pages that are not data pages owned by
    // the table are passed over.
    for (qsizetype page = TableDefinitionPage + 1; page < file.size() / pageSize; ++page) {
        const uchar *p = bytes + page * pageSize;
        if (p[0] != jet::PageType::Data || qFromLittleEndian<quint32>(p + jet::DataPage::Owner) != TableDefinitionPage)
            continue;
        const int rows = qFromLittleEndian<quint16>(p + format.dataPage.rowCount);
        // Rows count from 1: with 10 rows on the first data page, row 12 passes that page with
        // rowsBefore 10 and takes slot 1 of the next.
        if (row > rowsBefore + rows) {
            rowsBefore += rows;
            continue;
        }
        const int slot = row - rowsBefore - 1;
        const auto offset = [&](int s) {
            const quint16 offset = qFromLittleEndian<quint16>(p + format.dataPage.rowOffsets + 2 * s);
            // Only the bits under jet::RowOffset::Mask are taken as the position within the page.
            return qsizetype(offset & jet::RowOffset::Mask);
        };
        // Rows fill a page from its end backwards, so a row ends where the previous slot's row
        // starts, and slot 0 ends at the page's end.
        return {page * pageSize + offset(slot), page * pageSize + (slot == 0 ? pageSize : offset(slot - 1))};
    }
    throw std::out_of_range("the table has no such row");
}

const std::array<int, FixtureDatabase::SuraRows> &FixtureDatabase::verseCounts()
{
    return RealVerseCounts;
}

int FixtureDatabase::firstVerse(int sura)
{
    // One plus the counts of the suras before it: sura 1 starts at verse 1, sura 2 at 8, sura 3 at
    // 294.
    return 1 + std::accumulate(RealVerseCounts.begin(), RealVerseCounts.begin() + (sura - 1), 0);
}

QString FixtureDatabase::turkishVerse(int sura, int verse)
{
    return QStringLiteral("tr %1:%2").arg(sura).arg(verse);
}

QString FixtureDatabase::englishVerse(int sura, int verse)
{
    return QStringLiteral("en %1:%2").arg(sura).arg(verse);
}

QString FixtureDatabase::turkishVerseText(int verseNumber)
{
    const auto [sura, verse] = suraAndVerse(verseNumber);
    return turkishVerse(sura, verse);
}

QString FixtureDatabase::englishVerseText(int verseNumber)
{
    const auto [sura, verse] = suraAndVerse(verseNumber);
    return englishVerse(sura, verse);
}

QString FixtureDatabase::turkishName(int sura, bool padded)
{
    const QString name = QStringLiteral("Sure %1").arg(sura);
    return padded ? QStringLiteral(" %1  ").arg(name) : name;
}

QString FixtureDatabase::englishName(int sura, bool padded)
{
    const QString name = QStringLiteral("Sura %1").arg(sura);
    return padded ? QStringLiteral(" %1  ").arg(name) : name;
}

QString FixtureDatabase::longEnglishName()
{
    return QStringLiteral("Al-Ma'idah (The Table Spread)");
}

QString FixtureDatabase::longEnglishVerse()
{
    return QStringLiteral(
        "1. O you who have believed, fulfill [all] contracts. Lawful for you are the animals of grazing "
        "livestock except for that which is recited to you [in this Qur'an] - hunting not being permitted "
        "while you are in the state of ihram. Indeed, Allah ordains what He intends.");
}

QString FixtureDatabase::writeConsistent(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("divette.mdb"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(consistentBytes()) != consistentBytes().size())
        throw std::runtime_error("cannot write the fixture database");
    return path;
}

FixtureDatabase::FixtureDatabase()
{
    using namespace DivetTable;
    // Every verse gets a row in sura order with its other columns Null, so row n holds verse n.
    m_table = DivetTableLayout::emptyTable();
    m_table.rows.reserve(VerseRows);
    for (int sura = 1; sura <= SuraRows; ++sura) {
        for (int verse = 1; verse <= RealVerseCounts[sura - 1]; ++verse) {
            jet::write::Row row = DivetTableLayout::nullRow();
            row[Ayet] = utf8(turkishVerse(sura, verse));
            row[Verse] = utf8(englishVerse(sura, verse));
            m_table.rows.push_back(std::move(row));
        }
    }
    // The first SuraRows rows also carry the sura columns: row s names sura s and gives its verse
    // count and first verse, so row 2 gets length 286 and location 8.
    for (int sura = 1; sura <= SuraRows; ++sura) {
        jet::write::Row &row = m_table.rows[sura - 1];
        row[Sure] = utf8(turkishName(sura));
        row[Sura] = utf8(englishName(sura));
        row[Length] = std::int64_t(RealVerseCounts[sura - 1]);
        row[Location] = std::int64_t(firstVerse(sura));
    }
    // By default the file is written with the configured database password and compressed text.
    m_options.password = divet::config::databasePassword;
    m_options.compressText = true;
}

FixtureDatabase &FixtureDatabase::withRowCount(int rows)
{
    // Growing adds rows that are Null in every column; shrinking drops rows from the end, sura
    // rows included.
    m_table.rows.resize(std::size_t(rows), jet::write::Row(m_table.columns.size(), jet::write::Null{}));
    return *this;
}

FixtureDatabase &FixtureDatabase::withoutColumn(const QString &column)
{
    // The column goes from the layout and from every row at the same position, keeping each row
    // aligned with the columns.
    const int index = columnIndex(column);
    m_table.columns.erase(m_table.columns.begin() + index);
    for (jet::write::Row &row : m_table.rows)
        row.erase(row.begin() + index);
    return *this;
}

FixtureDatabase &FixtureDatabase::withCell(int row, const QString &column, const QVariant &value)
{
    const int index = columnIndex(column);
    // Rows are numbered from 1, as in tableRowSpan.
    if (row < 1 || row > int(m_table.rows.size()))
        throw std::out_of_range("the fixture has no such row");
    const jet::write::CellValue cell = toValue(value);
    // The column is widened first, which may turn its earlier values into text; the new cell then
    // replaces this row's value.
    widenColumn(index, cell);
    m_table.rows[std::size_t(row - 1)][std::size_t(index)] = cell;
    return *this;
}

FixtureDatabase &FixtureDatabase::withNull(int row, const QString &column)
{
    return withCell(row, column, QVariant());
}

FixtureDatabase &FixtureDatabase::withPaddedNames()
{
    // Stops at the table's last row when withRowCount left fewer rows than suras.
    for (int sura = 1; sura <= SuraRows && sura <= int(m_table.rows.size()); ++sura) {
        withCell(sura, QStringLiteral("sure"), turkishName(sura, true));
        withCell(sura, QStringLiteral("Sura"), englishName(sura, true));
    }
    return *this;
}

FixtureDatabase &FixtureDatabase::withLongEnglishTexts()
{
    withCell(5, QStringLiteral("Sura"), longEnglishName());
    // Row 5 holds sura 5's name; the long verse goes to the row of sura 5's first verse,
    // firstVerse(5).
    return withCell(firstVerse(5), QStringLiteral("Verse"), longEnglishVerse());
}

FixtureDatabase &FixtureDatabase::withPassword(const QString &password)
{
    m_options.password = utf8(password);
    return *this;
}

FixtureDatabase &FixtureDatabase::withTableName(const QString &name)
{
    m_table.name = utf8(name);
    return *this;
}

FixtureDatabase &FixtureDatabase::withFormat(jet::Version format)
{
    m_options.version = format;
    return *this;
}

FixtureDatabase &FixtureDatabase::withUncompressedText()
{
    m_options.compressText = false;
    return *this;
}

FixtureDatabase &FixtureDatabase::withJet3CodePages(int text, int recorded)
{
    m_options.jet3CodePage = text;
    m_options.jet3RecordedCodePage = recorded;
    return *this;
}

FixtureDatabase &FixtureDatabase::cutTo(qsizetype size)
{
    // bytes() keeps the whole file for a negative size, else only its first `size` bytes.
    m_cutTo = size;
    return *this;
}

FixtureDatabase &FixtureDatabase::withRowStoringColumns(int row, int count)
{
    if (count < 1 || count > int(m_table.columns.size()))
        throw std::out_of_range("a row stores from one column up to all of them");
    // The columns from `count` on are made Null so they have no length, which patchStoredCount
    // relies on; the count itself is written once the file is built.
    for (std::size_t column = std::size_t(count); column < m_table.columns.size(); ++column)
        withNull(row, QString::fromStdString(m_table.columns[column].name));
    m_storedCounts.push_back({row, count});
    return *this;
}

FixtureDatabase &FixtureDatabase::withRowClaimingColumns(int row, int count)
{
    // Only counts above the table's column count are taken; patchStoredCount then writes just that
    // count.
    if (count <= int(m_table.columns.size()))
        throw std::out_of_range("a damaged row claims more columns than the table has");
    m_storedCounts.push_back({row, count});
    return *this;
}

FixtureDatabase &FixtureDatabase::withTable(const jet::write::Table &table)
{
    // A copy, written after the fixture's own table.
    m_otherTables.push_back(table);
    return *this;
}

QByteArray FixtureDatabase::bytes() const
{
    std::vector<jet::write::Table> tables{m_table};
    tables.insert(tables.end(), m_otherTables.begin(), m_otherTables.end());
    // The counts are patched into the built bytes, since they differ from what the table says; the
    // cut comes after, so it can fall inside a patched row.
    const std::vector<std::uint8_t> file = jet::write::buildDatabase(tables, m_options);
    QByteArray whole(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
    for (const StoredCount &stored : m_storedCounts)
        patchStoredCount(whole, stored);
    return m_cutTo < 0 ? whole : whole.left(m_cutTo);
}

// A row is read from both ends: its column count at the front; its null
// mask, the count of its variable-length columns and their offsets at the
// back. The row as written holds every column, the left-out ones Null and
// so of no length: saying it holds fewer columns, and fewer variable ones,
// leaves the offset table's first entries unread, the start of the first
// left-out column serving as the end of the data. A damaged row only gets
// the larger column count.
void FixtureDatabase::patchStoredCount(QByteArray &file, const StoredCount &stored) const
{
    const jet::Format &format = jet::Format::of(m_options.version);
    const auto [start, end] = tableRowSpan(file, m_options.version, stored.row);
    // A count takes one byte where the format's rowNumberSize is 1, else two bytes, low byte
    // first.
    const auto put = [&](qsizetype at, int value) {
        auto *bytes = reinterpret_cast<uchar *>(file.data()) + at;
        if (format.rowNumberSize == 1)
            *bytes = uchar(value);
        else
            qToLittleEndian<quint16>(quint16(value), bytes);
    };
    put(start, stored.count);
    const int columns = int(m_table.columns.size());
    if (stored.count > columns)
        return;

    const qsizetype maskSize = (columns + 7) / 8;
    // The null mask's size follows the column count and is found from the row's back, so the
    // shorter count must need the same size: with 9 columns the mask is 2 bytes, and a count of 8
    // would need 1.
    if ((stored.count + 7) / 8 != maskSize)
        throw std::invalid_argument("a shortened row keeps the size of its null mask");
    // Jet 3 rows of more than 256 bytes carry a jump table the offsets depend on.
    if (format.rowNumberSize == 1 && end - start > 256)
        throw std::invalid_argument("a shortened Jet 3 row must be short enough to need no jump table");
    const auto isVariable = [&](int column) {
        const jet::ColumnType type = m_table.columns[std::size_t(column)].type;
        return type == jet::ColumnType::Text || type == jet::ColumnType::Memo;
    };
    int varColumns = 0;
    int storedVarColumns = 0;
    for (int column = 0; column < columns; ++column) {
        varColumns += isVariable(column);
        // Counts the Text and Memo columns that lie before position `count`, the variable columns
        // the shortened row still claims.
        storedVarColumns += column < stored.count && isVariable(column);
    }
    if (varColumns > 0) // a table without them has no offset table
        put(end - maskSize - qsizetype(format.rowNumberSize), storedVarColumns);
}

QString FixtureDatabase::write(const QString &folder) const
{
    const QString path = QDir(folder).filePath(QStringLiteral("divette.mdb"));
    QFile out(path);
    const QByteArray content = bytes();
    // A failed open or a short write raises jet::write::WriteError naming the file.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        throw jet::write::WriteError("cannot write " + utf8(path));
    return path;
}

int FixtureDatabase::columnIndex(const QString &column) const
{
    for (std::size_t i = 0; i < m_table.columns.size(); ++i)
        if (m_table.columns[i].name == utf8(column))
            return int(i);
    // The name must match exactly, case included.
    throw std::invalid_argument("the fixture has no column " + utf8(column));
}

// Numeric columns grow to hold the value; text columns take only text.
void FixtureDatabase::widenColumn(int column, const jet::write::CellValue &value)
{
    using jet::ColumnType;
    ColumnType &type = m_table.columns[std::size_t(column)].type;
    // Null fits any column and changes nothing.
    if (std::holds_alternative<jet::write::Null>(value))
        return;
    if (type == ColumnType::Text || type == ColumnType::Memo) {
        if (!std::holds_alternative<std::string>(value))
            throw std::invalid_argument("a text column of the fixture takes only text or Null");
        return;
    }
    // A string in a numeric column turns the whole column to Text, its earlier numbers rewritten
    // as text.
    if (std::holds_alternative<std::string>(value)) {
        type = ColumnType::Text;
        for (jet::write::Row &row : m_table.rows)
            row[std::size_t(column)] = asText(row[std::size_t(column)]);
        return;
    }
    if (std::holds_alternative<double>(value)) {
        type = ColumnType::Double;
        return;
    }
    const std::int64_t whole = std::get<std::int64_t>(value);
    // Whole numbers move a column from Integer to LongInteger to Double as the value needs: 40000
    // makes an Integer column LongInteger, and 3000000000 takes it on to Double.
    if (type == ColumnType::Integer && !fits(whole, -32768, 32767))
        type = ColumnType::LongInteger;
    if (type == ColumnType::LongInteger && !fits(whole, INT32_MIN, INT32_MAX))
        type = ColumnType::Double;
}
