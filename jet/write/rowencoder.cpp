/*
 * Encodes one table row into the bytes a data page stores, and places long memo text on separate
 * long-value pages. encode checks the row's width and which trailing columns an older row may
 * leave out. It then gathers a null mask, a fixed part at each column's offset and a variable
 * part, and joins them with the column count in front and the variable offsets and null mask
 * after. fixedValue and varValue convert one cell each and report through fail, which names the
 * table, the row number encode last set, and the column.
 */
#include "jet/write/rowencoder.h"

#include "jet/format/bytes.h"
#include "jet/format/memocell.h"
#include "jet/format/nullmask.h"
#include "jet/format/rowoffsets.h"
#include "jet/format/text.h"

#include <algorithm>
#include <limits>
#include <span>

namespace jet::write {
namespace {

// A memo up to this long stays in its row.
constexpr std::size_t MaxInlineMemo = 64;
// The longest memo Access writes: its length in three bytes.
constexpr std::size_t MaxMemoLength = 0xffffff;

// This follows the order of CellValue's alternatives: 1 is string, 2 is whole number, 3 is double,
// and index 0 is Null.
const char *kindName(const CellValue &value)
{
    switch (value.index()) {
    case 1: return "text";
    case 2: return "a whole number";
    case 3: return "a double";
    default: return "Null";
    }
}

const char *typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return "Integer";
    case ColumnType::LongInteger: return "Long Integer";
    case ColumnType::Double: return "Double";
    case ColumnType::DateTime: return "Date/Time";
    case ColumnType::Binary: return "Binary";
    case ColumnType::Text: return "Text";
    case ColumnType::Ole: return "OLE Object";
    case ColumnType::Memo: return "Memo";
    default: return "unknown";
    }
}

} // namespace

// Long-value pages carry the long-value owner tag rather than a definition page.
LongValues::LongValues(PageFile &file) : m_pages(file, DataPage::LongValueOwner), m_format(file.format()) {}

// Text that fits a row goes on one long-value row. Longer text is cut into parts of memoChainPart
// bytes. Example with a part size of 1000: 2500 bytes make 3 parts. The 500-byte tail is added
// first with link 0, then part 1 pointing to it, then part 0, whose address the cell records.
std::array<std::uint8_t, Memo::CellSize> LongValues::store(std::span<const std::uint8_t> text)
{
    if (text.size() <= m_format.maxRowSize())
        return memocell::encode({Memo::OnePage, std::uint32_t(text.size()), m_pages.add(text)});
    // Each part names the next, so the parts are stored last to first.
    const std::size_t partSize = m_format.memoChainPart();
    std::uint32_t next = 0;
    const std::size_t parts = (text.size() + partSize - 1) / partSize;
    // part-- > 0 counts down from parts-1 to 0 without wrapping the unsigned index below zero.
    for (std::size_t part = parts; part-- > 0;) {
        const auto piece = text.subspan(part * partSize, std::min(partSize, text.size() - part * partSize));
        next = m_pages.add(memocell::encodeLink(next, piece));
    }
    return memocell::encode({Memo::PageChain, std::uint32_t(text.size()), next});
}

RowEncoder::RowEncoder(const FileFormat &format, std::string tableName, const TableDefinition &table,
                       LongValues &longValues)
    : m_format(format), m_tableName(std::move(tableName)), m_table(table), m_longValues(longValues)
{
}

std::vector<std::uint8_t> RowEncoder::encode(const Row &row, std::size_t rowNumber, std::size_t storedColumns)
{
    m_rowNumber = rowNumber;
    const auto &allColumns = m_table.columns();
    // A row must carry one value per column, even when it stores fewer.
    if (row.size() != allColumns.size())
        throw WriteError("table \"" + m_tableName + "\", row " + std::to_string(rowNumber) + ": "
                         + std::to_string(row.size()) + " values for " + std::to_string(allColumns.size())
                         + " columns");
    // 0 means the row stores every column, as for a row absent from olderRows.
    if (storedColumns == 0)
        storedColumns = allColumns.size();
    // A shorter row stores only its first storedColumns columns, so each later value must be Null.
    // A count above the table's columns is refused too.
    if (storedColumns > allColumns.size()
        || std::any_of(row.begin() + std::ptrdiff_t(storedColumns), row.end(),
                       [](const CellValue &value) { return !std::holds_alternative<Null>(value); }))
        throw WriteError("table \"" + m_tableName + "\", row " + std::to_string(rowNumber)
                         + ": a row written before a column was added holds Null there");
    // The columns the row was written with: the first, in the order of
    // their numbers, their fixed and variable places the first ones.
    const std::span<const ColumnDefinition> columns(allColumns.data(), storedColumns);
    std::size_t fixedSize = 0;
    std::size_t varCount = 0;
    // Each fixed column overwrites fixedSize, so the last fixed column in the span sets it. This
    // is right because the first columns hold the first fixed places.
    for (const ColumnDefinition &column : columns) {
        if (column.fixed)
            fixedSize = std::size_t(column.fixedOffset) + column.length;
        else
            ++varCount;
    }

    std::vector<std::uint8_t> nullMask(nullmask::size(columns.size()), 0);
    std::vector<std::uint8_t> fixed(fixedSize, 0);
    std::vector<std::uint8_t> var;
    std::vector<std::uint16_t> varStarts(varCount);
    // Variable starts count from the row's start, past the column-count field and the whole fixed
    // part.
    const std::size_t varBase = std::size_t(m_format.rowNumberSize) + fixed.size();

    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDefinition &column = columns[i];
        const CellValue &value = row[i];
        const bool isNull = std::holds_alternative<Null>(value);
        // A set bit marks a column that has a value. The bit is indexed by the column's number,
        // not its position in the span.
        if (!isNull)
            nullmask::set(nullMask, column.number);
        if (column.fixed) {
            if (!isNull) {
                const std::vector<std::uint8_t> cell = fixedValue(column, value);
                std::copy(cell.begin(), cell.end(), fixed.begin() + column.fixedOffset);
            }
        } else {
            // A Null variable column still gets a start. It equals the next column's start, so the
            // column reads as zero length.
            varStarts[column.variableIndex] = std::uint16_t(varBase + var.size());
            if (!isNull) {
                const std::vector<std::uint8_t> cell = varValue(column, value);
                var.insert(var.end(), cell.begin(), cell.end());
            }
        }
    }

    // Column count, fixed part, variable part; then, read from the end: null
    // mask, count of variable columns, their offsets and the end offset.
    std::vector<std::uint8_t> out(std::size_t(m_format.rowNumberSize));
    out[0] = std::uint8_t(columns.size()); // the high byte of Jet 4's count stays 0
    out.insert(out.end(), fixed.begin(), fixed.end());
    out.insert(out.end(), var.begin(), var.end());
    // With no variable columns, no offset block is written at all.
    if (varCount > 0 && !rowoffsets::append(m_format, out, varStarts, nullMask.size()))
        throw WriteError("a row has more variable columns than Jet 3 can point to");
    out.insert(out.end(), nullMask.begin(), nullMask.end());
    // The size check comes after assembly, since the offsets and the mask add to the row's length.
    if (out.size() > m_format.maxRowSize())
        throw WriteError("table \"" + m_tableName + "\", row " + std::to_string(rowNumber) + ": "
                         + std::to_string(out.size()) + " bytes are more than a page holds ("
                         + std::to_string(m_format.maxRowSize()) + ")");
    return out;
}

std::vector<std::uint8_t> RowEncoder::fixedValue(const ColumnDefinition &column, const CellValue &value)
{
    // The buffer is the column's length and stays zero outside the bytes written into it.
    std::vector<std::uint8_t> stored(column.length);
    const auto *whole = std::get_if<std::int64_t>(&value);
    const auto *real = std::get_if<double>(&value);
    switch (column.type) {
    case ColumnType::Integer:
        if (!whole)
            break;
        // Example: 40000 is refused for Integer, while -32768 fits and is stored as its 16-bit
        // pattern.
        if (*whole < std::numeric_limits<std::int16_t>::min() || *whole > std::numeric_limits<std::int16_t>::max())
            fail(column, std::to_string(*whole) + " is outside the Integer range -32768..32767");
        bytes::put16(stored.data(), std::uint16_t(std::int16_t(*whole)));
        return stored;
    case ColumnType::LongInteger:
        if (!whole)
            break;
        if (*whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
            fail(column, std::to_string(*whole) + " is outside the Long Integer range");
        bytes::put32(stored.data(), std::uint32_t(std::int32_t(*whole)));
        return stored;
    case ColumnType::Double:
    case ColumnType::DateTime:
        if (!whole && !real)
            break;
        // A whole number is converted to double, so magnitudes above 2^53 can lose low digits.
        bytes::putF64(stored.data(), real ? *real : double(*whole));
        return stored;
    default:
        break;
    }
    // Every case that breaks out ends here: a value of the wrong kind, or a type with no fixed
    // encoding. fail throws, so nothing is returned.
    fail(column, std::string(kindName(value)) + " does not fit a " + typeName(column.type) + " column");
}

std::vector<std::uint8_t> RowEncoder::varValue(const ColumnDefinition &column, const CellValue &value)
{
    if (column.type == ColumnType::Text) {
        EncodedText encoded = text(column, value);
        // The limit counts characters, not encoded bytes, so compressed and uncompressed text
        // share it.
        if (encoded.characters > std::size_t(MaxTextCharacters))
            fail(column, "text of " + std::to_string(encoded.characters) + " characters is longer than "
                             + std::to_string(MaxTextCharacters));
        return std::move(encoded.bytes);
    }
    if (column.type == ColumnType::Memo) {
        std::vector<std::uint8_t> memo = text(column, value).bytes;
        // The check is in encoded bytes, against the three-byte length field.
        if (memo.size() > MaxMemoLength)
            fail(column, "memo of " + std::to_string(memo.size()) + " bytes is longer than a memo holds");
        // Up to 64 encoded bytes stay in the row. Longer text gets a cell that points into the
        // long-value pages.
        if (memo.size() <= MaxInlineMemo)
            return memocell::encodeInRow(memo);
        const auto field = m_longValues.store(memo);
        return {field.begin(), field.end()};
    }
    // Null never reaches this point, since encode only calls varValue for cells that have a value.
    fail(column, "only Null is written to a " + std::string(typeName(column.type)) + " column");
}

EncodedText RowEncoder::text(const ColumnDefinition &column, const CellValue &value)
{
    const auto *utf8 = std::get_if<std::string>(&value);
    if (!utf8)
        fail(column, std::string(kindName(value)) + " does not fit a " + typeName(column.type) + " column");
    EncodedText encoded;
    try {
        encoded = encodeCellText(m_format, *utf8, column.type == ColumnType::Memo);
    } catch (const WriteError &error) {
        // The encoder's message is thrown again with the table, row and column in front.
        fail(column, error.what());
    }
    // Jet 4 readers take text that starts with the bytes FF FE for
    // compressed text.
    if (m_format.version == Version::Jet4 && !encoded.compressed
        && jet::text::isCompressed(QByteArrayView(encoded.bytes.data(), qsizetype(encoded.bytes.size()))))
        fail(column, "text that starts with a byte-order mark (U+FEFF) would read back garbled");
    return encoded;
}

void RowEncoder::fail(const ColumnDefinition &column, const std::string &what) const
{
    throw WriteError("table \"" + m_tableName + "\", row " + std::to_string(m_rowNumber) + ", column \""
                     + column.name + "\": " + what);
}

} // namespace jet::write
