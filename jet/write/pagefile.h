#pragma once

// The file as a growing run of zeroed pages, and the row packing of data
// and long-value pages.

#include "jet/write/fileformat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace jet::write {

class PageFile {
public:
    explicit PageFile(const FileFormat &format) : m_format(format) {}

    const FileFormat &format() const { return m_format; }
    std::uint32_t allocate();
    std::uint32_t pageCount() const;
    // Valid until the next allocate().
    std::span<std::uint8_t> page(std::uint32_t number);
    std::vector<std::uint8_t> release();

private:
    FileFormat m_format;
    std::vector<std::uint8_t> m_bytes;
};

// Appends rows to pages of one owner (a table definition page, or the tag
// of long-value pages), starting a new page when the current one is full.
class RowPages {
public:
    RowPages(PageFile &file, std::uint32_t owner, std::optional<std::uint32_t> firstPage = {});

    // Returns the row's page and row. Throws WriteError when the row is
    // larger than a page can hold.
    std::uint32_t add(std::span<const std::uint8_t> row);

    // Every page that holds a row, in the order they were filled.
    const std::vector<std::uint32_t> &pages() const { return m_pages; }

private:
    void startPage(std::uint32_t number);
    bool fits(std::size_t rowSize) const;

    PageFile &m_file;
    std::uint32_t m_owner;
    std::optional<std::uint32_t> m_reserved;
    std::vector<std::uint32_t> m_pages;
    std::uint32_t m_rows = 0;
    std::size_t m_rowsStart = 0; // where the lowest row begins
};

} // namespace jet::write
