#include "textdata/jetmemo.h"

#include "textdata/jetstructurecheck.h"

#include <QtEndian>
#include <unordered_set>

namespace {

// A memo cell: a 32-bit word of length and kind, the page and row of its
// data, 4 bytes more; the text follows when it is kept in the row itself.
constexpr int MemoCellSize = 12;
constexpr quint32 KindMask = 0xC0000000;
constexpr quint32 InRow = 0x80000000;
constexpr quint32 OnePage = 0x40000000;
constexpr quint32 PageChain = 0x00000000;
constexpr quint32 LengthMask = 0x3FFFFFFF;

// A data page (long-value pages are data pages too); each row offset keeps
// flags in its top bits: deleted, or pointing elsewhere.
constexpr unsigned char DataPage = 0x01;
constexpr quint16 RowOffsetMask = 0x1FFF;
constexpr quint16 RowFlags = 0xC000;
// A link of a chain: the next page and row, before the piece of text.
constexpr int LinkSize = 4;

quint32 readU32(const unsigned char *bytes) { return qFromLittleEndian<quint32>(bytes); }
quint16 readU16(const unsigned char *bytes) { return qFromLittleEndian<quint16>(bytes); }

} // namespace

JetMemoReader::JetMemoReader(MdbHandle *mdb, QByteArrayView file)
    : m_mdb(mdb),
      m_file(file),
      m_pageSize(int(mdb->fmt->pg_size)),
      m_bytesLeft(file.size()),
      m_rowsLeft(file.size() / LinkSize)
{
}

std::optional<QByteArray> JetMemoReader::read(const unsigned char *cell, int size)
{
    if (size == 0)
        return QByteArray("");
    if (size < MemoCellSize)
        return std::nullopt;
    const quint32 word = readU32(cell);
    const quint32 length = word & LengthMask;
    if (length > m_bytesLeft)
        return std::nullopt;
    m_bytesLeft -= length;

    switch (word & KindMask) {
    case InRow:
        if (length != quint32(size - MemoCellSize))
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char *>(cell) + MemoCellSize, length);
    case OnePage: {
        const auto data = row(readU32(cell + 4));
        if (!data || data->size() != qsizetype(length))
            return std::nullopt;
        return data->toByteArray();
    }
    case PageChain:
        // A chain of length 0 is no memo Access writes.
        if (length == 0)
            return std::nullopt;
        return readChain(readU32(cell + 4), length);
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> JetMemoReader::readChain(quint32 pageAndRow, quint32 length)
{
    QByteArray bytes;
    bytes.reserve(length);
    std::unordered_set<quint32> pagesRead;
    do {
        if (!pagesRead.insert(pageAndRow >> 8).second || --m_rowsLeft < 0)
            return std::nullopt;
        const auto link = row(pageAndRow);
        if (!link || link->size() < LinkSize || bytes.size() + link->size() - LinkSize > qsizetype(length))
            return std::nullopt;
        bytes.append(link->sliced(LinkSize));
        pageAndRow = readU32(reinterpret_cast<const unsigned char *>(link->data()));
    } while (pageAndRow != 0);
    if (bytes.size() != qsizetype(length))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArrayView> JetMemoReader::row(quint32 pageAndRow)
{
    const unsigned char *data = JetStructureCheck::page(m_mdb, m_file, pageAndRow >> 8);
    if (!data || data[0] != DataPage)
        return std::nullopt;
    return rowOf(data, pageAndRow & 0xFF);
}

std::optional<QByteArrayView> JetMemoReader::rowOf(const unsigned char *data, quint32 row) const
{
    const int countAt = m_mdb->fmt->row_count_offset;
    const quint32 rowCount = readU16(data + countAt);
    const int offsetsEnd = countAt + 2 + 2 * int(rowCount);
    if (row >= rowCount || offsetsEnd > m_pageSize)
        return std::nullopt;
    const quint16 offset = readU16(data + countAt + 2 + 2 * row);
    if (offset & RowFlags)
        return std::nullopt;
    const int start = offset & RowOffsetMask;
    const int end = row == 0 ? m_pageSize : readU16(data + countAt + 2 * row) & RowOffsetMask;
    if (start < offsetsEnd || start > end || end > m_pageSize)
        return std::nullopt;
    return QByteArrayView(reinterpret_cast<const char *>(data) + start, end - start);
}
