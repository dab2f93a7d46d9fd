#include "jet/read/pages.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/read/readerror.h"

namespace jet::read {

Pages::Pages(QByteArrayView file, const Format &format)
    : m_file(file), m_format(format), m_pageCount(file.size() / format.pageSize)
{
}

void Pages::refuse(Rule rule, const char *at, const QString &about) const
{
    const auto file = quintptr(m_file.data());
    if (at && quintptr(at) >= file && quintptr(at) < file + quintptr(m_file.size())) {
        const auto offset = qint64(quintptr(at) - file);
        refuseOnPage(rule, offset / m_format.pageSize, int(offset % m_format.pageSize), about);
    }
    refuseOnPage(rule, -1, -1, about);
}

void Pages::refuseOnPage(Rule rule, qint64 page, int byte, const QString &about) const
{
    Place place;
    place.page = page;
    place.byte = byte;
    place.about = about;
    throw ReadError(rule, std::move(place));
}

void Pages::report(ReadField field, const char *at, qint64 size, quint32 table, const ColumnDefinition *column) const
{
    reportAt(field, qint64(quintptr(at) - quintptr(m_file.data())), size, table, column);
}

void Pages::reportAt(ReadField field, qint64 offset, qint64 size, quint32 table, const ColumnDefinition *column) const
{
    m_observer->read(FieldRead{field, offset, size, table, column});
}

QByteArrayView Pages::page(quint32 number, const char *from) const
{
    if (number == 0 || qint64(number) >= m_pageCount)
        refuse(Rule::PageInFile, from, QStringLiteral("page %1, of a file of %2 pages").arg(number).arg(m_pageCount));
    return m_file.sliced(qint64(number) * m_format.pageSize, m_format.pageSize);
}

QByteArrayView Pages::page(quint32 number, std::uint8_t type, const char *from) const
{
    const QByteArrayView found = page(number, from);
    if (m_observer) [[unlikely]]
        report(ReadField::PageKind, found.data(), 1);
    if (bytes::u8(found, 0) != type)
        refuse(Rule::PageKind, found.data(),
               QStringLiteral("kind %1 where %2 is needed").arg(bytes::u8(found, 0)).arg(type));
    return found;
}

// Access keeps a data page's free space exact: the room between its row
// offsets and its last row, the lowest.
int Pages::rowCount(QByteArrayView dataPage) const
{
    const int count = bytes::u16(dataPage, m_format.dataPage.rowCount);
    if (m_observer) [[unlikely]] {
        report(ReadField::RowCount, dataPage.data() + m_format.dataPage.rowCount, 2);
        report(ReadField::FreeSpace, dataPage.data() + DataPage::FreeSpace, 2);
    }
    const int offsetsEnd = m_format.dataPage.rowOffsets + 2 * count;
    if (offsetsEnd > m_format.pageSize)
        refuse(Rule::RowOffsetsOnPage, dataPage.data() + m_format.dataPage.rowCount,
               QStringLiteral("%1 rows").arg(count));
    const int rowsStart = count == 0 ? m_format.pageSize
                                     : bytes::u16(dataPage, offsetsEnd - 2) & RowOffset::Mask;
    if (rowsStart - offsetsEnd != bytes::u16(dataPage, DataPage::FreeSpace))
        refuse(Rule::FreeSpace, dataPage.data() + DataPage::FreeSpace,
               QStringLiteral("%1 bytes stated, %2 found").arg(bytes::u16(dataPage, DataPage::FreeSpace))
                   .arg(rowsStart - offsetsEnd));
    return count;
}

// A row runs from its offset up to the offset of the row before it, the
// first row up to the end of the page; none reaches into the page header
// or its table of offsets.
Pages::StoredRow Pages::row(QByteArrayView dataPage, int row) const
{
    const int count = rowCount(dataPage);
    if (row < 0 || row >= count)
        refuse(Rule::RowOnPage, dataPage.data(), QStringLiteral("row %1 of %2").arg(row).arg(count));
    const int offsets = m_format.dataPage.rowOffsets;
    const quint16 offset = bytes::u16(dataPage, offsets + 2 * row);
    if (m_observer) [[unlikely]]
        report(ReadField::RowOffset, dataPage.data() + offsets + 2 * row, 2);
    const int start = offset & RowOffset::Mask;
    const int end = row == 0 ? m_format.pageSize : bytes::u16(dataPage, offsets + 2 * (row - 1)) & RowOffset::Mask;
    if (start < offsets + 2 * count || start > end || end > m_format.pageSize)
        refuse(Rule::RowWithinPage, dataPage.data() + offsets + 2 * row,
               QStringLiteral("row %1 from %2 to %3").arg(row).arg(start).arg(end));
    return {dataPage.sliced(start, end - start), (offset & RowOffset::Deleted) != 0,
            (offset & RowOffset::Elsewhere) != 0, count};
}

Pages::StoredRow Pages::row(quint32 pageAndRow, const char *from) const
{
    return row(page(pageOf(pageAndRow), PageType::Data, from), rowOf(pageAndRow));
}

} // namespace jet::read
