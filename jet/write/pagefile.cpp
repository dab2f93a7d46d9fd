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
    bytes_.resize(bytes_.size() + std::size_t(format_.pageSize), 0);
    return number;
}

std::uint32_t PageFile::pageCount() const { return std::uint32_t(bytes_.size() / std::size_t(format_.pageSize)); }

std::span<std::uint8_t> PageFile::page(std::uint32_t number)
{
    const auto size = std::size_t(format_.pageSize);
    return std::span(bytes_).subspan(number * size, size);
}

std::vector<std::uint8_t> PageFile::release() { return std::move(bytes_); }

RowPages::RowPages(PageFile &file, std::uint32_t owner, std::optional<std::uint32_t> firstPage)
    : file_(file), owner_(owner), reserved_(firstPage)
{
}

std::uint32_t RowPages::add(std::span<const std::uint8_t> row)
{
    const FileFormat &format = file_.format();
    if (row.size() > format.maxRowSize())
        throw WriteError("a row of " + std::to_string(row.size()) + " bytes is larger than a page holds ("
                         + std::to_string(format.maxRowSize()) + ")");
    if (pages_.empty() || !fits(row.size())) {
        startPage(reserved_ ? *reserved_ : file_.allocate());
        reserved_.reset();
    }

    std::uint8_t *p = file_.page(pages_.back()).data();
    rowsStart_ -= row.size();
    std::copy(row.begin(), row.end(), p + rowsStart_);
    bytes::put16(p + format.dataPage.rowOffsets + 2 * rows_, std::uint16_t(rowsStart_));
    ++rows_;
    bytes::put16(p + format.dataPage.rowCount, std::uint16_t(rows_));
    const std::size_t used = std::size_t(format.dataPage.rowOffsets) + 2 * rows_;
    bytes::put16(p + DataPage::FreeSpace, std::uint16_t(rowsStart_ - used));
    return pageAndRow(pages_.back(), rows_ - 1);
}

void RowPages::startPage(std::uint32_t number)
{
    const FileFormat &format = file_.format();
    std::uint8_t *p = file_.page(number).data();
    bytes::put8(p, PageType::Data);
    bytes::put8(p + 1, 0x01);
    bytes::put32(p + DataPage::Owner, owner_);
    bytes::put16(p + DataPage::FreeSpace, std::uint16_t(format.pageSize - format.dataPage.rowOffsets));
    pages_.push_back(number);
    rows_ = 0;
    rowsStart_ = std::size_t(format.pageSize);
}

bool RowPages::fits(std::size_t rowSize) const
{
    const std::size_t tableEnd = std::size_t(file_.format().dataPage.rowOffsets) + 2 * (rows_ + 1);
    return rows_ < DataPage::MaxRows && tableEnd + rowSize <= rowsStart_;
}

} // namespace jet::write
