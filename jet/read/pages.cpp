#include "jet/read/pages.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/read/encodedpages.h"
#include "jet/read/readerror.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace jet::read {

Pages::Pages(QByteArrayView file, const Format &format, std::uint32_t databaseKey)
    : m_file(file),
      m_format(format),
      m_pageCount(file.size() / format.pageSize),
      m_plainPages(databaseKey == 0 ? quint32(std::clamp<qint64>(m_pageCount - 1, 0, UINT32_MAX)) : 0),
      m_encoded(databaseKey == 0 ? nullptr : std::make_unique<EncodedPages>(file, format.pageSize, databaseKey))
{
}

Pages::~Pages() = default;

// Where a byte the pages handed out lies in the file: read where it lies,
// or in a page decoded from it.
std::optional<qint64> Pages::offsetOf(const char *at) const
{
    const auto within = [&](QByteArrayView bytes) -> std::optional<qint64> {
        const auto start = quintptr(bytes.data());
        if (!at || quintptr(at) < start || quintptr(at) >= start + quintptr(bytes.size()))
            return std::nullopt;
        return qint64(quintptr(at) - start);
    };
    std::optional<qint64> offset = within(m_file);
    if (!offset && m_encoded)
        offset = within(m_encoded->decoded());
    return offset;
}

void Pages::refuse(Rule rule, const char *at, const About &about) const
{
    if (const std::optional<qint64> offset = offsetOf(at))
        refuseOnPage(rule, *offset / m_format.pageSize, int(*offset % m_format.pageSize), about);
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

void Pages::report(ReadField field, const char *at, qint64 size, quint32 table, const ColumnDefinition *column) const
{
    reportAt(field, offsetOf(at).value_or(-1), size, table, column);
}

void Pages::reportAt(ReadField field, qint64 offset, qint64 size, quint32 table, const ColumnDefinition *column) const
{
    m_observer->read(FieldRead{field, offset, size, table, column});
}

// One test for both ends of the plain pages, page 0 wrapping round to the
// largest number: a plain file costs no more than the test of its range.
QByteArrayView Pages::page(quint32 number, const char *from) const
{
    if (number - 1 >= m_plainPages) [[unlikely]]
        return encodedPage(number, from);
    return m_file.sliced(qint64(number) * m_format.pageSize, m_format.pageSize);
}

QByteArrayView Pages::encodedPage(quint32 number, const char *from) const
{
    if (!m_encoded || number == 0 || qint64(number) >= m_pageCount)
        refuse(Rule::PageInFile, from, "page %1, of a file of %2 pages", number, m_pageCount);
    return m_encoded->page(number);
}

QByteArrayView Pages::page(quint32 number, std::uint8_t type, const char *from) const
{
    const QByteArrayView found = page(number, from);
    if (m_observer) [[unlikely]]
        report(ReadField::PageKind, found.data(), 2);
    // Its type and the mark after it, read as one.
    static_assert(PageMarkOffset == 1);
    if (bytes::u16(found, 0) != (PageMark << 8 | type))
        refuse(Rule::PageKind, found.data(), "kind %1, marked %2, where %3 is needed", bytes::u8(found, 0),
               bytes::u8(found, PageMarkOffset), type);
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
// or its table of offsets. Its page's row count taken already, it is
// inlined whole into each of the two below.
inline Pages::StoredRow Pages::rowOnPage(QByteArrayView dataPage, int row, int count) const
{
    if (row < 0 || row >= count)
        refuse(Rule::RowOnPage, dataPage.data(), "row %1 of %2", row, count);
    const int offsets = m_format.dataPage.rowOffsets;
    const quint16 offset = bytes::u16(dataPage, offsets + 2 * row);
    if (m_observer) [[unlikely]]
        report(ReadField::RowOffset, dataPage.data() + offsets + 2 * row, 2);
    const int start = offset & RowOffset::Mask;
    const int end = row == 0 ? m_format.pageSize : bytes::u16(dataPage, offsets + 2 * (row - 1)) & RowOffset::Mask;
    if (start < offsets + 2 * count || start > end || end > m_format.pageSize)
        refuse(Rule::RowWithinPage, dataPage.data() + offsets + 2 * row,
               "row %1 from %2 to %3", row, start, end);
    return {dataPage.sliced(start, end - start), (offset & RowOffset::Deleted) != 0,
            (offset & RowOffset::Elsewhere) != 0, count};
}

Pages::StoredRow Pages::row(QByteArrayView dataPage, int row) const
{
    return rowOnPage(dataPage, row, rowCount(dataPage));
}

Pages::StoredRow Pages::row(QByteArrayView dataPage, int row, int count) const
{
    return rowOnPage(dataPage, row, count);
}

Pages::StoredRow Pages::row(quint32 pageAndRow, const char *from) const
{
    return row(page(pageOf(pageAndRow), PageType::Data, from), rowOf(pageAndRow));
}

} // namespace jet::read
