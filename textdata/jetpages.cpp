/*
 * Gives bounds-checked views of a database held in memory: pages of the format's size, a data
 * page's row count and rows, and rows named by one page-and-row number. A failed bound ends in
 * refuse, which throws unrecognizedFormat with the path; this covers page 0, a page past the last
 * whole one and a row outside its page.
 */
#include "textdata/jetpages.h"

#include "textdata/fatalerror.h"

#include <QtEndian>

namespace {

constexpr quint16 OffsetMask = 0x1FFF;
constexpr quint16 DeletedFlag = 0x8000;
constexpr quint16 ElsewhereFlag = 0x4000;

} // namespace

quint16 JetBytes::u16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 JetBytes::u32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The count truncates, so a 10000-byte Jet 4 file has 2 pages and only page 1 is served.
JetPages::JetPages(QByteArrayView file, const JetFormat &format, const QString &path)
    : m_file(file), m_format(format), m_path(path), m_pageCount(file.size() / format.pageSize)
{
}

void JetPages::refuse() const
{
    throw DatabaseError::unrecognizedFormat(m_path);
}

QByteArrayView JetPages::page(quint32 number) const
{
    if (number == 0 || qint64(number) >= m_pageCount)
        refuse();
    return m_file.sliced(qint64(number) * m_format.pageSize, m_format.pageSize);
}

QByteArrayView JetPages::page(quint32 number, quint8 type) const
{
    const QByteArrayView bytes = page(number);
    if (JetBytes::u8(bytes, 0) != type)
        refuse();
    return bytes;
}

int JetPages::rowCount(QByteArrayView dataPage) const
{
    const int count = JetBytes::u16(dataPage, m_format.rowCountOffset);
    // With Jet 4, 12 + 2 + 2 × count must stay within 4096, so at most 2041 rows.
    if (m_format.rowCountOffset + 2 + 2 * count > m_format.pageSize)
        refuse();
    return count;
}

// A row runs from its offset up to the offset of the row before it, the
// first row up to the end of the page; none reaches into the page header
// or its table of offsets.
JetPages::Row JetPages::row(QByteArrayView dataPage, int row) const
{
    const int count = rowCount(dataPage);
    if (row < 0 || row >= count)
        refuse();
    const int offsets = m_format.rowCountOffset + 2;
    const quint16 offset = JetBytes::u16(dataPage, offsets + 2 * row);
    const int start = offset & OffsetMask;
    // In a Jet 4 page, row 0 at 4000 spans 4000..4096 and row 1 at 3900 spans 3900..4000.
    const int end = row == 0 ? m_format.pageSize : JetBytes::u16(dataPage, offsets + 2 * (row - 1)) & OffsetMask;
    if (start < offsets + 2 * count || start > end || end > m_format.pageSize)
        refuse();
    return {dataPage.sliced(start, end - start), (offset & DeletedFlag) != 0, (offset & ElsewhereFlag) != 0};
}

JetPages::Row JetPages::row(quint32 pageAndRow) const
{
    // 0x0305 is row 5 of page 3.
    return row(page(pageAndRow >> 8, DataPage), int(pageAndRow & 0xFF));
}
