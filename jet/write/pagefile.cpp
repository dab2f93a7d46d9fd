/*
 * PageFile keeps the file as one byte vector that grows a zeroed page at a time, with page n at n
 * times the page size. RowPages fills pages of one owner: rows are placed from the page's end
 * downward while the row-offset table grows upward from the layout's offset. A new page starts
 * when the next row and its offset entry would meet. A reserved first page, if one is given, is
 * used before any page is allocated.
 */
#include "jet/write/pagefile.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/write/jetwriter.h"

#include <algorithm>
#include <string>

namespace jet::write {

std::uint32_t PageFile::allocate()
{
    const std::uint32_t number = pageCount();
    m_bytes.resize(m_bytes.size() + std::size_t(m_format.pageSize), 0);
    return number;
}

std::uint32_t PageFile::pageCount() const { return std::uint32_t(m_bytes.size() / std::size_t(m_format.pageSize)); }

std::span<std::uint8_t> PageFile::page(std::uint32_t number)
{
    const auto size = std::size_t(m_format.pageSize);
    // Spans handed out earlier may dangle after allocate, because resizing the vector can move its
    // bytes.
    return std::span(m_bytes).subspan(number * size, size);
}

std::vector<std::uint8_t> PageFile::release() { return std::move(m_bytes); }

RowPages::RowPages(PageFile &file, std::uint32_t owner, std::optional<std::uint32_t> firstPage)
    : m_file(file), m_owner(owner), m_reserved(firstPage)
{
}

std::uint32_t RowPages::add(std::span<const std::uint8_t> row)
{
    const FileFormat &format = m_file.format();
    if (row.size() > format.maxRowSize())
        throw WriteError("a row of " + std::to_string(row.size()) + " bytes is larger than a page holds ("
                         + std::to_string(format.maxRowSize()) + ")");
    // The first row always opens a page; after that, a page is opened only when the row no longer
    // fits.
    if (m_pages.empty() || !fits(row.size())) {
        startPage(m_reserved ? *m_reserved : m_file.allocate());
        m_reserved.reset();
    }

    std::uint8_t *p = m_file.page(m_pages.back()).data();
    // Example on a 4096-byte page: a first row of 100 bytes starts at 3996 and takes offset slot
    // 0, and free space becomes 3996 minus the end of the one-entry offset table.
    m_rowsStart -= row.size();
    std::copy(row.begin(), row.end(), p + m_rowsStart);
    bytes::put16(p + format.dataPage.rowOffsets + 2 * m_rows, std::uint16_t(m_rowsStart));
    ++m_rows;
    bytes::put16(p + format.dataPage.rowCount, std::uint16_t(m_rows));
    const std::size_t used = std::size_t(format.dataPage.rowOffsets) + 2 * m_rows;
    bytes::put16(p + DataPage::FreeSpace, std::uint16_t(m_rowsStart - used));
    return pageAndRow(m_pages.back(), m_rows - 1);
}

void RowPages::startPage(std::uint32_t number)
{
    const FileFormat &format = m_file.format();
    std::uint8_t *p = m_file.page(number).data();
    bytes::put8(p, PageType::Data);
    bytes::put8(p + PageMarkOffset, PageMark);
    bytes::put32(p + DataPage::Owner, m_owner);
    bytes::put16(p + DataPage::FreeSpace, std::uint16_t(format.pageSize - format.dataPage.rowOffsets));
    m_pages.push_back(number);
    m_rows = 0;
    m_rowsStart = std::size_t(format.pageSize);
}

bool RowPages::fits(std::size_t rowSize) const
{
    const std::size_t tableEnd = std::size_t(m_file.format().dataPage.rowOffsets) + 2 * (m_rows + 1);
    // Both the per-page row limit and the space check must hold. The +1 counts the offset entry
    // the new row adds.
    return m_rows < DataPage::MaxRows && tableEnd + rowSize <= m_rowsStart;
}

} // namespace jet::write
