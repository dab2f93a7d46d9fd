/*
 * Encodes one table row into the byte layout of a data row and stores long memo text on separate
 * pages. RowEncoder::encode checks the value count, then sends each non-Null value to fixedValue
 * or varValue, which convert and range-check it. Text cells pass through text(), which uses
 * encodeCellText. Memos over the inline limit go to LongValues, which writes them as rows of their
 * own on long-value pages and returns the memo field that points at them. Every failure goes
 * through fail, which throws WriteError naming table, row and column.
 */
#include "datapack/jet4/rowencoder.h"

#include "datapack/jet4/bytes.h"
#include "datapack/jet4/offsettable.h"
#include "datapack/jet4/textcodec.h"

#include <limits>

namespace jet4 {
namespace {

// Names the alternative a Value holds, by index: 1 is text, 2 a whole number, 3 a double; any
// other index reads as Null.
const char *kindName(const Value &value)
{
    switch (value.index()) {
    case 1: return "text";
    case 2: return "a whole number";
    case 3: return "a double";
    default: return "Null";
    }
}

const char *typeName(format::Type type)
{
    switch (type) {
    case format::Type::Integer: return "Integer";
    case format::Type::LongInteger: return "Long Integer";
    case format::Type::Double: return "Double";
    case format::Type::DateTime: return "Date/Time";
    case format::Type::Binary: return "Binary";
    case format::Type::Text: return "Text";
    case format::Type::Ole: return "OLE Object";
    case format::Type::Memo: return "Memo";
    }
    return "unknown";
}

// The first four bytes hold the length in the low 24 bits and the kind in the top byte. The next
// four hold where the text is, such as a pageRow address.
void putMemoHeader(std::uint8_t *field, std::size_t length, std::uint8_t kind, std::uint32_t where)
{
    putU32(field, std::uint32_t(length) | std::uint32_t(kind) << 24);
    putU32(field + 4, where);
}

} // namespace

// All long-value rows go to pages owned by format::longValueOwner. No first page is given, so
// pages are allocated as needed.
LongValues::LongValues(PageFile &file) : pages_(file, format::longValueOwner), format_(file.format()) {}

std::array<std::uint8_t, format::memoFieldSize> LongValues::store(std::span<const std::uint8_t> text)
{
    std::array<std::uint8_t, format::memoFieldSize> field{};
    // Text up to one row's maximum becomes a single row, and the header points straight at it.
    if (text.size() <= format_.maxRowSize()) {
        putMemoHeader(field.data(), text.size(), format::memoOnePage, pages_.add(text));
        return field;
    }
    // Each part names the next, so the parts are stored last to first.
    const std::size_t partSize = format_.memoChainPart();
    // next starts at 0, so the last part links to 0, which ends the chain.
    std::uint32_t next = 0;
    // Ceiling division: with a part size of 4000, 9000 bytes make 3 parts of 4000, 4000 and 1000.
    const std::size_t parts = (text.size() + partSize - 1) / partSize;
    // The test part-- > 0 walks from parts-1 down to 0 without wrapping the unsigned counter.
    for (std::size_t part = parts; part-- > 0;) {
        const auto piece = text.subspan(part * partSize, std::min(partSize, text.size() - part * partSize));
        // Each chained row is a 4-byte link to the following part, then the piece.
        std::vector<std::uint8_t> row(4 + piece.size());
        putU32(row.data(), next);
        std::copy(piece.begin(), piece.end(), row.begin() + 4);
        next = pages_.add(row);
    }
    // The header points at the first part, which is the last row stored.
    putMemoHeader(field.data(), text.size(), format::memoPageChain, next);
    return field;
}

RowEncoder::RowEncoder(const format::FileFormat &format, std::string tableName, const TableLayout &layout,
                       LongValues &longValues)
    : format_(format), tableName_(std::move(tableName)), layout_(layout), longValues_(longValues)
{
}

std::vector<std::uint8_t> RowEncoder::encode(const Row &row, std::size_t rowNumber)
{
    // Stored first, so fail() can name the row in any error below.
    rowNumber_ = rowNumber;
    const auto &columns = layout_.columns();
    if (row.size() != columns.size())
        throw WriteError("table \"" + tableName_ + "\", row " + std::to_string(rowNumber) + ": "
                         + std::to_string(row.size()) + " values for " + std::to_string(columns.size())
                         + " columns");

    // One bit per column, rounded up to whole bytes: 9 columns take 2 bytes. A set bit marks a
    // non-Null value.
    const std::size_t maskSize = (columns.size() + 7) / 8;
    std::vector<std::uint8_t> nullMask(maskSize, 0);
    std::vector<std::uint8_t> fixed(layout_.fixedSize(), 0);
    std::vector<std::uint8_t> var;
    std::vector<std::uint16_t> varStarts(layout_.varCount());
    // Variable offsets count from the row start, past the column count field and the fixed part.
    const std::size_t varBase = format_.rowNumberSize + fixed.size();

    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnLayout &column = columns[i];
        const Value &value = row[i];
        const bool isNull = std::holds_alternative<Null>(value);
        if (!isNull)
            nullMask[column.number / 8] |= std::uint8_t(1 << (column.number % 8));
        if (column.fixed) {
            if (!isNull) {
                // A Null fixed column keeps its zero bytes; only the mask tells it apart from a
                // zero value.
                const std::vector<std::uint8_t> bytes = fixedValue(column, value);
                std::copy(bytes.begin(), bytes.end(), fixed.begin() + column.fixedOffset);
            }
        } else {
            // Every variable column gets a start offset, even a Null one. A Null or empty value
            // starts where the next one does, so its length reads as zero.
            varStarts[column.varIndex] = std::uint16_t(varBase + var.size());
            if (!isNull) {
                const std::vector<std::uint8_t> bytes = varValue(column, value);
                var.insert(var.end(), bytes.begin(), bytes.end());
            }
        }
    }

    // Column count, fixed part, variable part; then, read from the end: null
    // mask, count of variable columns, their offsets and the end offset.
    std::vector<std::uint8_t> out(format_.rowNumberSize);
    out[0] = std::uint8_t(columns.size()); // the high byte of Jet 4's count stays 0
    out.insert(out.end(), fixed.begin(), fixed.end());
    out.insert(out.end(), var.begin(), var.end());
    // A table with no variable columns has no offset table at all.
    if (layout_.varCount() > 0)
        appendOffsetTable(format_, out, varStarts, nullMask.size());
    out.insert(out.end(), nullMask.begin(), nullMask.end());
    // Checked on the whole encoded row, including in-row memo fields and the null mask.
    if (out.size() > format_.maxRowSize())
        throw WriteError("table \"" + tableName_ + "\", row " + std::to_string(rowNumber) + ": "
                         + std::to_string(out.size()) + " bytes are more than a page holds ("
                         + std::to_string(format_.maxRowSize()) + ")");
    return out;
}

// Returns column.size bytes. A value of the wrong kind breaks out of the switch to the mismatch
// error at the end.
std::vector<std::uint8_t> RowEncoder::fixedValue(const ColumnLayout &column, const Value &value)
{
    std::vector<std::uint8_t> bytes(column.size);
    const auto *whole = std::get_if<std::int64_t>(&value);
    const auto *real = std::get_if<double>(&value);
    switch (column.type) {
    case format::Type::Integer:
        if (!whole)
            break;
        // Integer takes -32768..32767, so 40000 is refused rather than wrapped.
        if (*whole < std::numeric_limits<std::int16_t>::min() || *whole > std::numeric_limits<std::int16_t>::max())
            fail(column, std::to_string(*whole) + " is outside the Integer range -32768..32767");
        putU16(bytes.data(), std::uint16_t(std::int16_t(*whole)));
        return bytes;
    case format::Type::LongInteger:
        if (!whole)
            break;
        if (*whole < std::numeric_limits<std::int32_t>::min() || *whole > std::numeric_limits<std::int32_t>::max())
            fail(column, std::to_string(*whole) + " is outside the Long Integer range");
        putU32(bytes.data(), std::uint32_t(std::int32_t(*whole)));
        return bytes;
    case format::Type::Double:
    case format::Type::DateTime:
        if (!whole && !real)
            break;
        // A whole number in a Double or Date/Time column is widened to double.
        putF64(bytes.data(), real ? *real : double(*whole));
        return bytes;
    // Types with no fixed size never reach here, since TableLayout makes only fixed-size types
    // fixed.
    default:
        break;
    }
    fail(column, std::string(kindName(value)) + " does not fit a " + typeName(column.type) + " column");
}

std::vector<std::uint8_t> RowEncoder::varValue(const ColumnLayout &column, const Value &value)
{
    if (column.type == format::Type::Text) {
        EncodedText encoded = text(column, value);
        // The Text limit counts characters (UTF-16 units in Jet 4, bytes in Jet 3), so compression
        // does not change it.
        if (encoded.characters > format::maxTextCharacters)
            fail(column, "text of " + std::to_string(encoded.characters) + " characters is longer than "
                             + std::to_string(format::maxTextCharacters));
        return std::move(encoded.bytes);
    }
    if (column.type == format::Type::Memo) {
        // A memo is measured in encoded bytes, compressed wherever encodeCellText chose to
        // compress.
        std::vector<std::uint8_t> bytes = text(column, value).bytes;
        if (bytes.size() > format::maxMemoLength)
            fail(column, "memo of " + std::to_string(bytes.size()) + " bytes is longer than a memo holds");
        // Short memos stay in the row: a memoFieldSize header with the length and the inline kind,
        // then the text itself.
        if (bytes.size() <= format::maxInlineMemo) {
            std::vector<std::uint8_t> field(format::memoFieldSize);
            putU32(field.data(), std::uint32_t(bytes.size()) | std::uint32_t(format::memoInline) << 24);
            field.insert(field.end(), bytes.begin(), bytes.end());
            return field;
        }
        // Longer memos leave only the header in the row, pointing at the long-value rows.
        const auto field = longValues_.store(bytes);
        return {field.begin(), field.end()};
    }
    // Only Text and Memo take values here; encode never calls this for a Null.
    fail(column, "only Null is written to a " + std::string(typeName(column.type)) + " column");
}

EncodedText RowEncoder::text(const ColumnLayout &column, const Value &value)
{
    const auto *utf8 = std::get_if<std::string>(&value);
    if (!utf8)
        fail(column, std::string(kindName(value)) + " does not fit a " + typeName(column.type) + " column");
    EncodedText encoded;
    try {
        // Codec errors are rethrown through fail so they carry the table, row and column.
        encoded = encodeCellText(format_, *utf8, column.type == format::Type::Memo);
    } catch (const WriteError &error) {
        fail(column, error.what());
    }
    // Jet 4 readers take text that starts with the bytes FF FE for
    // compressed text.
    if (format_.text == format::TextEncoding::Ucs2 && !encoded.compressed && encoded.bytes.size() >= 2
        && encoded.bytes[0] == 0xff && encoded.bytes[1] == 0xfe)
        fail(column, "text that starts with a byte-order mark (U+FEFF) would read back garbled");
    return encoded;
}

// Marked noreturn, so callers need no return statement after calling it.
void RowEncoder::fail(const ColumnLayout &column, const std::string &what) const
{
    throw WriteError("table \"" + tableName_ + "\", row " + std::to_string(rowNumber_) + ", column \""
                     + column.name + "\": " + what);
}

} // namespace jet4
