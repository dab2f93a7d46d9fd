/*
 * Keeps a database file as one growing byte buffer of fixed-size pages and fills data pages with
 * rows. PageFile adds zero-filled pages at the end of the buffer and gives views of them by
 * number. RowPages writes rows into the page it started last. It packs row bytes down from the
 * page end while the row offset table grows up from the start. When a row no longer fits, it opens
 * a new page, using the reserved page first if one was given.
 */
#include "datapack/jet4/pagefile.h"

#include "datapack/jet4/bytes.h"
#include "datapack/jet4/format.h"
#include "datapack/jet4writer.h"

#include <algorithm>
#include <string>

namespace jet4 {

// Pages are only appended, so a new page's number is the page count before it was added.
std::uint32_t PageFile::allocate()
{
    const std::uint32_t number = pageCount();
    bytes_.resize(bytes_.size() + format_.pageSize, 0);
    return number;
}

std::uint32_t PageFile::pageCount() const { return std::uint32_t(bytes_.size() / format_.pageSize); }

// The span points into bytes_, so a later allocate that resizes the buffer can leave it dangling.
// Take a fresh view after each allocation, as add does after startPage.
std::span<std::uint8_t> PageFile::page(std::uint32_t number)
{
    return std::span(bytes_).subspan(number * format_.pageSize, format_.pageSize);
}

std::vector<std::uint8_t> PageFile::release() { return std::move(bytes_); }

RowPages::RowPages(PageFile &file, std::uint32_t owner, std::optional<std::uint32_t> firstPage)
    : file_(file), owner_(owner), reserved_(firstPage)
{
}

// Returns the row's address from pageRow, built from the page number and the row's index on that
// page.
std::uint32_t RowPages::add(std::span<const std::uint8_t> row)
{
    if (row.size() > file_.format().maxRowSize())
        throw WriteError("a row of " + std::to_string(row.size()) + " bytes is larger than a page holds ("
                         + std::to_string(file_.format().maxRowSize()) + ")");
    // The first row, or any row that no longer fits, starts a new page. The reserved first page is
    // used once and then cleared.
    if (pages_.empty() || !fits(row.size())) {
        startPage(reserved_ ? *reserved_ : file_.allocate());
        reserved_.reset();
    }

    std::uint8_t *p = file_.page(pages_.back()).data();
    // Rows stack downward from the page end. For example, with a 4096-byte page, a first row of
    // 100 bytes goes at offset 3996, and the next row ends there.
    rowsStart_ -= row.size();
    std::copy(row.begin(), row.end(), p + rowsStart_);
    // Row table entry i, two bytes at dataRowTableOffset + 2*i, holds that row's start offset.
    putU16(p + file_.format().dataRowTableOffset + 2 * rows_, std::uint16_t(rowsStart_));
    ++rows_;
    putU16(p + file_.format().dataRowCountOffset, std::uint16_t(rows_));
    const std::size_t used = file_.format().dataRowTableOffset + 2 * rows_;
    // Free space is the gap between the end of the row table and the lowest row.
    putU16(p + format::dataFreeSpaceOffset, std::uint16_t(rowsStart_ - used));
    return pageRow(pages_.back(), rows_ - 1);
}

// Writes the data page header: type, a 0x01 byte, the owning table, and free space covering
// everything after the row table's start. It then resets the row count and the row start for the
// new page.
void RowPages::startPage(std::uint32_t number)
{
    std::uint8_t *p = file_.page(number).data();
    putU8(p, format::pageType::data);
    putU8(p + 1, 0x01);
    putU32(p + format::dataOwnerOffset, owner_);
    const format::FileFormat &pageFormat = file_.format();
    putU16(p + format::dataFreeSpaceOffset, std::uint16_t(pageFormat.pageSize - pageFormat.dataRowTableOffset));
    pages_.push_back(number);
    rows_ = 0;
    rowsStart_ = pageFormat.pageSize;
}

// Counts the table entry the new row would add, and also caps the number of rows per page.
bool RowPages::fits(std::size_t rowSize) const
{
    const std::size_t tableEnd = file_.format().dataRowTableOffset + 2 * (rows_ + 1);
    return rows_ < format::maxRowsPerPage && tableEnd + rowSize <= rowsStart_;
}

} // namespace jet4
