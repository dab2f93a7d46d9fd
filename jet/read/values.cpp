#include "jet/read/values.h"

#include "errors/fatalerror.h"
#include "jet/format/bytes.h"
#include "jet/format/text.h"

#include <QtEndian>
#include <cmath>

using namespace jet;

JetValueReader::JetValueReader(const JetPages &pages, int codePage)
    : m_pages(pages), m_codePage(codePage), m_memos(pages)
{
}

FieldValue JetValueReader::value(const JetColumn &column, const JetCell &cell)
{
    if (column.type == ColumnType::Boolean)
        return cell.isNull ? 0.0 : -1.0;
    if (cell.isNull)
        return {};

    const auto need = [&](qsizetype size) {
        if (cell.bytes.size() < size)
            m_pages.refuse();
        return cell.bytes.data();
    };
    switch (column.type) {
    case ColumnType::Byte:
        return double(quint8(*need(1)));
    case ColumnType::Integer:
        return double(qFromLittleEndian<qint16>(need(2)));
    case ColumnType::LongInteger:
        return double(qFromLittleEndian<qint32>(need(4)));
    case ColumnType::Single:
        return double(qFromLittleEndian<float>(need(4)));
    case ColumnType::Double:
    case ColumnType::DateTime:
        return qFromLittleEndian<double>(need(8));
    case ColumnType::Currency:
        return double(qFromLittleEndian<qint64>(need(8))) / 10000.0;
    case ColumnType::Numeric:
        return numeric(column, QByteArrayView(need(17), 17));
    case ColumnType::Text:
        return text::decode(m_pages.format().version, cell.bytes, m_codePage);
    case ColumnType::Memo:
        return text::decode(m_pages.format().version, m_memos.read(cell.bytes), m_codePage);
    default: // binary, OLE object, replication id: no text, no number
        throw FatalError::typeMismatch();
    }
}

// A sign byte, then a 128-bit whole number as four 32-bit little-endian
// words, the most significant first; the column's scale places the point.
double JetValueReader::numeric(const JetColumn &column, QByteArrayView stored) const
{
    double whole = 0;
    for (int word = 0; word < 4; ++word)
        whole = whole * 4294967296.0 + double(bytes::u32(stored, 1 + 4 * word));
    const double value = whole / std::pow(10.0, column.scale);
    return (quint8(stored[0]) & 0x80) ? -value : value;
}
