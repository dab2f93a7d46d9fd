#include "jet/read/pages.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/read/readerror.h"

namespace jet::read {

Pages::Pages(QByteArrayView file, const Format &format)
    : m_file(file), m_format(format), m_pageCount(file.size() / format.pageSize)
{
}

void Pages::refuse(Rule rule, const char *at, const About &about) const
{
    const auto file = quintptr(m_file.data());
    if (at && quintptr(at) >= file && quintptr(at) < file + quintptr(m_file.size())) {
        const auto offset = qint64(quintptr(at) - file);
        refuseOnPage(rule, offset / m_format.pageSize, int(offset % m_format.pageSize), about);
    }
    refuseOnPage(rule, -1, -1, about);
}

void Pages::refuseOnPage(Rule rule, qint64 page, int byte, const About &about) const
{
    Place place;
    place.page = page;
    place.byte = byte;
    place.about = about.text();
    throw ReadError(rule, std::move(place));
}

QByteArrayView Pages::page(quint32 number, const char *from) const
{
    if (number == 0 || qint64(number) >= m_pageCount)
        refuse(Rule::PageInFile, from, "page %1, of a file of %2 pages", number, m_pageCount);
    return m_file.sliced(qint64(number) * m_format.pageSize, m_format.pageSize);
}

QByteArrayView Pages::page(quint32 number, std::uint8_t type, const char *from) const
{
    const QByteArrayView found = page(number, from);
    if (bytes::u8(found, 0) != type)
        refuse(Rule::PageKind, found.data(),
               "kind %1 where %2 is needed", bytes::u8(found, 0), type);
    return found;
}

// Access keeps a data page's free space exact: the room between its row
// offsets and its last row, the lowest.
int Pages::rowCount(QByteArrayView dataPage) const
{
    const int count = bytes::u16(dataPage, m_format.dataPage.rowCount);
    const int offsetsEnd = m_format.dataPage.rowOffsets + 2 * count;
    if (offsetsEnd > m_format.pageSize)
        refuse(Rule::RowOffsetsOnPage, dataPage.data() + m_format.dataPage.rowCount,
               "%1 rows", count);
    const int rowsStart = count == 0 ? m_format.pageSize
                                     : bytes::u16(dataPage, offsetsEnd - 2) & RowOffset::Mask;
    if (rowsStart - offsetsEnd != bytes::u16(dataPage, DataPage::FreeSpace))
        refuse(Rule::FreeSpace, dataPage.data() + DataPage::FreeSpace,
               "%1 bytes stated, %2 found", bytes::u16(dataPage, DataPage::FreeSpace), rowsStart - offsetsEnd);
    return count;
}

// A row runs from its offset up to the offset of the row before it, the
// first row up to the end of the page; none reaches into the page header
// or its table of offsets.
Pages::StoredRow Pages::row(QByteArrayView dataPage, int row) const
{
    const int count = rowCount(dataPage);
    if (row < 0 || row >= count)
        refuse(Rule::RowOnPage, dataPage.data(), "row %1 of %2", row, count);
    const int offsets = m_format.dataPage.rowOffsets;
    const quint16 offset = bytes::u16(dataPage, offsets + 2 * row);
    const int start = offset & RowOffset::Mask;
    const int end = row == 0 ? m_format.pageSize : bytes::u16(dataPage, offsets + 2 * (row - 1)) & RowOffset::Mask;
    if (start < offsets + 2 * count || start > end || end > m_format.pageSize)
        refuse(Rule::RowWithinPage, dataPage.data() + offsets + 2 * row,
               "row %1 from %2 to %3", row, start, end);
    return {dataPage.sliced(start, end - start), (offset & RowOffset::Deleted) != 0,
            (offset & RowOffset::Elsewhere) != 0, count};
}

Pages::StoredRow Pages::row(quint32 pageAndRow, const char *from) const
{
    return row(page(pageOf(pageAndRow), PageType::Data, from), rowOf(pageAndRow));
}

} // namespace jet::read
