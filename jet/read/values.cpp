#include "jet/read/values.h"

#include "errors/fatalerror.h"
#include "jet/format/bytes.h"
#include "jet/format/text.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

using namespace jet;

namespace {

Decimal decimal(QByteArrayView stored, int scale)
{
    Decimal value;
    value.negative = (bytes::u8(stored, 0) & 0x80) != 0;
    for (int word = 0; word < 4; ++word)
        value.words[std::size_t(word)] = bytes::u32(stored, 1 + 4 * word);
    value.scale = scale;
    return value;
}

double toDouble(const Decimal &value)
{
    double whole = 0;
    for (const std::uint32_t word : value.words)
        whole = whole * 4294967296.0 + double(word);
    const double scaled = whole / std::pow(10.0, value.scale);
    return value.negative ? -scaled : scaled;
}

// The types whose values the loaders' conversions take.
bool isTextOrNumber(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean:
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::LongInteger:
    case ColumnType::Currency:
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::DateTime:
    case ColumnType::Numeric:
    case ColumnType::Text:
    case ColumnType::Memo:
        return true;
    default:
        return false;
    }
}

// A copy that owns its bytes, rather than pointing into the file.
Bytes bytesOf(QByteArrayView stored)
{
    return Bytes{stored.toByteArray()};
}

} // namespace

JetValueReader::JetValueReader(const JetPages &pages, int codePage, JetMemoReader &memos)
    : m_pages(pages), m_codePage(codePage), m_memos(memos)
{
}

Value JetValueReader::exact(const JetColumn &column, const JetCell &cell)
{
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
        return decimal(QByteArrayView(stored, fixedSize(column.type)), column.scale);
    case ColumnType::ReplicationId: {
        Guid guid;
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

FieldValue JetValueReader::value(const JetColumn &column, const JetCell &cell)
{
    if (!cell.isNull && !isTextOrNumber(column.type))
        throw FatalError::typeMismatch();
    return std::visit(
        [](const auto &value) -> FieldValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? -1.0 : 0.0;
            else if constexpr (std::is_arithmetic_v<T>)
                return double(value);
            else if constexpr (std::is_same_v<T, Currency>)
                return double(value.tenThousandths) / 10000.0;
            else if constexpr (std::is_same_v<T, Decimal>)
                return toDouble(value);
            else if constexpr (std::is_same_v<T, DateTime>)
                return value.days;
            else
                throw FatalError::typeMismatch();
        },
        exact(column, cell));
}

QString JetValueReader::text(QByteArrayView stored) const
{
    std::optional<QString> decoded = text::decode(m_pages.format().version, stored, m_codePage);
    if (!decoded)
        m_pages.refuse();
    return *std::move(decoded);
}
