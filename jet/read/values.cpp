/*
 * Converts a checked cell into the Value its column's type calls for. Yes/No comes from the null
 * flag alone. Fixed-size numbers are read little-endian from the cell's first bytes. Text is
 * decoded by format version and code page. Memo and OLE cells are first resolved through the
 * scan's MemoReader, and binary bytes are copied out of the page.
 */
#include "jet/read/values.h"

#include "jet/format/bytes.h"
#include "jet/format/text.h"

#include <QtEndian>
#include <cstring>

namespace jet::read {

namespace {

Decimal decimal(QByteArrayView stored, int scale)
{
    Decimal value;
    // The top bit of the first stored byte is the sign. The four 32-bit words follow from offset
    // 1, the first of them the most significant, as Decimal keeps them.
    value.negative = (bytes::u8(stored, 0) & 0x80) != 0;
    for (int word = 0; word < 4; ++word)
        value.words[std::size_t(word)] = bytes::u32(stored, 1 + 4 * word);
    value.scale = scale;
    return value;
}

// A copy that owns its bytes, rather than pointing into the file.
Bytes bytesOf(QByteArrayView stored)
{
    return Bytes{stored.toByteArray()};
}

} // namespace

ValueReader::ValueReader(const Pages &pages, int codePage, MemoReader &memos)
    : m_pages(pages), m_codePage(codePage), m_memos(memos)
{
}

Value ValueReader::value(const ColumnDefinition &column, const Cell &cell)
{
    // This comes before the Null test because a Yes/No cell has no bytes; its null flag is the
    // value, and a clear flag reads as No rather than Null.
    if (column.type == ColumnType::Boolean)
        return !cell.isNull;
    if (cell.isNull)
        return {};

    // A number of a fixed-size type, from a fixed or a variable cell at
    // least as long.
    const char *stored = cell.bytes.data();
    switch (column.type) {
    case ColumnType::Byte:
        return std::uint8_t(*stored);
    case ColumnType::Integer:
        return qFromLittleEndian<std::int16_t>(stored);
    case ColumnType::LongInteger:
        return qFromLittleEndian<std::int32_t>(stored);
    case ColumnType::Single:
        return qFromLittleEndian<float>(stored);
    case ColumnType::Double:
        return qFromLittleEndian<double>(stored);
    case ColumnType::DateTime:
        return DateTime{qFromLittleEndian<double>(stored)};
    case ColumnType::Currency:
        return Currency{qFromLittleEndian<std::int64_t>(stored)};
    case ColumnType::Numeric:
        // Only the type's fixed size is passed, so a longer variable cell reads the same as a
        // fixed one.
        return decimal(QByteArrayView(stored, fixedSize(column.type)), column.scale);
    case ColumnType::ReplicationId: {
        Guid guid;
        // The 16 bytes are copied as stored, with no reordering of the little-endian groups.
        std::memcpy(guid.bytes.data(), stored, guid.bytes.size());
        return guid;
    }
    case ColumnType::Text:
        return text(cell.bytes);
    case ColumnType::Memo:
        return text(m_memos.read(cell.bytes));
    case ColumnType::Ole:
        return bytesOf(m_memos.read(cell.bytes));
    default: // binary, of every kind
        return bytesOf(cell.bytes);
    }
}

QString ValueReader::text(QByteArrayView stored)
{
    if (!text::decodeInto(m_pages.format().version, stored, m_codePage, m_text))
        m_pages.refuse(Rule::TextCell, stored.data(), "text breaks off within a character");
    return m_text;
}

} // namespace jet::read
