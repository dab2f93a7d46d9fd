/*
 * Lays out a table's columns in its rows and writes the table definition page that describes them.
 * TableDefinition walks the columns in order, giving each fixed column an offset in the fixed part
 * and each other column the next variable index. writeTableDefinition then fills the page in one
 * pass: header fields at the offsets in format.table, one column entry per column, every name with
 * its length in front, and an end marker. A Cursor hands out each run of bytes in turn and refuses
 * any run that would pass the page's end.
 */
#include "jet/write/tabledefinition.h"

#include "jet/format/bytes.h"
#include "jet/write/jetwriter.h"
#include "jet/write/text.h"

#include <string>

namespace jet::write {
namespace {

// Text declares room for MaxTextCharacters characters of bytesPerCharacter bytes each, Memo and
// Ole declare zero, and every other type declares its fixed size.
std::uint16_t declaredSize(const FileFormat &format, ColumnType type)
{
    switch (type) {
    case ColumnType::Text: return std::uint16_t(format.bytesPerCharacter * MaxTextCharacters);
    case ColumnType::Binary: return BinaryLength;
    case ColumnType::Memo:
    case ColumnType::Ole: return 0;
    default: return std::uint16_t(jet::fixedSize(type));
    }
}

// Hands out consecutive runs of a page, so that each write lands right after the one before.
class Cursor {
public:
    explicit Cursor(std::span<std::uint8_t> page, std::size_t at) : m_page(page), m_at(at) {}

    std::uint8_t *take(std::size_t size)
    {
        // The check comes before any byte is written, so nothing lands past the page. Entries
        // written before the throw stay on the page.
        if (m_at + size > m_page.size())
            throw WriteError("a table definition does not fit in one page; use fewer or shorter column names");
        std::uint8_t *p = m_page.data() + m_at;
        m_at += size;
        return p;
    }
    std::size_t at() const { return m_at; }

private:
    std::span<std::uint8_t> m_page;
    std::size_t m_at;
};

} // namespace

TableDefinition::TableDefinition(const FileFormat &format, const std::vector<Column> &columns)
{
    for (const Column &wanted : columns) {
        // A column's number is its position in the list: 0, 1, 2 and so on. A type with a nonzero
        // fixed size makes the column fixed.
        ColumnDefinition column{.name = wanted.name,
                            .type = wanted.type,
                            .number = std::uint16_t(m_columns.size()),
                            .fixed = jet::fixedSize(wanted.type) != 0,
                            .fixedOffset = 0,
                            .variableIndex = 0,
                            .length = declaredSize(format, wanted.type)};
        if (column.fixed) {
            // Fixed columns are packed in list order. For example, fixed columns of length 4 and 8
            // get offsets 0 and 4 and a fixed part of 12, and a variable column listed between
            // them moves neither, taking variable index 0.
            column.fixedOffset = std::uint16_t(m_fixedPartSize);
            m_fixedPartSize += column.length;
        } else {
            column.variableIndex = std::uint16_t(m_variableColumns++);
        }
        m_columns.push_back(column);
    }
}

void writeTableDefinition(const FileFormat &format, std::span<std::uint8_t> page, const TableDefinition &table,
                          const TableFacts &facts)
{
    std::uint8_t *p = page.data();
    const auto columnCount = std::uint16_t(table.columns().size());
    const TableDefinitionLayout &at = format.table;
    bytes::put8(p, PageType::TableDefinition);
    bytes::put8(p + PageMarkOffset, PageMark);
    if (at.magic)
        bytes::put32(p + at.magic, DefinitionPage::Magic);
    if (at.autonumberFlag)
        bytes::put8(p + at.autonumberFlag, 0x01); // Access needs it for autonumbers to work
    bytes::put32(p + at.rowCount, facts.rowCount);
    bytes::put8(p + at.tableType, facts.system ? DefinitionPage::SystemTable : DefinitionPage::UserTable);
    bytes::put16(p + at.maxColumns, columnCount);
    bytes::put16(p + at.variableColumns, std::uint16_t(table.variableColumns()));
    bytes::put16(p + at.columnCount, columnCount);
    bytes::put32(p + at.usageMap, facts.usageMap);
    bytes::put32(p + at.freeMap, facts.freeMap);

    // Column entries begin at the offset the layout calls realIndexes, each field.size bytes long.
    Cursor cursor(page, std::size_t(at.realIndexes));
    const ColumnEntryLayout &field = format.column;
    for (const ColumnDefinition &column : table.columns()) {
        std::uint8_t *entry = cursor.take(std::size_t(field.size));
        const bool textual = column.type == ColumnType::Text || column.type == ColumnType::Memo;
        bytes::put8(entry, std::uint8_t(column.type));
        if (field.magic)
            bytes::put32(entry + field.magic, DefinitionPage::Magic);
        bytes::put16(entry + field.number, column.number);
        bytes::put16(entry + field.variableIndex, column.variableIndex);
        // The row-number field holds the column number as well.
        bytes::put16(entry + field.rowNumber, column.number);
        // Sort order, code page and the compressed flag are written only for Text and Memo
        // columns, and the last two only where the format has a place for them.
        if (textual)
            bytes::put16(entry + field.sortOrder, SortOrderGeneral);
        if (textual && field.codePage)
            bytes::put16(entry + field.codePage, format.recordedCodePage);
        if (textual && field.compressedFlag && format.compressText)
            bytes::put8(entry + field.compressedFlag, ColumnFlag::CompressedUnicode);
        bytes::put8(entry + field.flags,
                    std::uint8_t(ColumnFlag::Updatable | (column.fixed ? ColumnFlag::Fixed : 0)));
        bytes::put16(entry + field.fixedOffset, column.fixedOffset);
        bytes::put16(entry + field.length, column.length);
    }
    // Names follow all the entries, in the same column order. A one-byte length prefix allows
    // names of up to 255 bytes of encoded text, so a name of 256 bytes is refused.
    for (const ColumnDefinition &column : table.columns()) {
        const std::vector<std::uint8_t> name = encodeText(format, column.name).bytes;
        if (name.size() >= std::size_t(1) << (8 * format.columnNameLengthSize))
            throw WriteError("the column name \"" + column.name + "\" is too long");
        if (format.columnNameLengthSize == 1)
            bytes::put8(cursor.take(1), std::uint8_t(name.size()));
        else
            bytes::put16(cursor.take(2), std::uint16_t(name.size()));
        std::copy(name.begin(), name.end(), cursor.take(name.size()));
    }
    bytes::put16(cursor.take(2), DefinitionPage::EndOfLongValueMaps);

    // The cursor now stands past the end marker, so length covers the header, entries, names and
    // marker.
    const std::size_t length = cursor.at();
    if (format.version == Version::Jet3) {
        bytes::put16(p + DefinitionPage::Id, DefinitionPage::Jet3Id);
    } else {
        const std::size_t freeSpace = std::size_t(format.pageSize) - length;
        // For example, a 4096-byte page with 600 bytes used has 3496 bytes free and records 3488.
        // Free space of 8 bytes or less records 0.
        bytes::put16(p + DefinitionPage::Id, std::uint16_t(freeSpace > 8 ? freeSpace - 8 : 0)); // free space less 8
    }
    bytes::put32(p + DefinitionPage::Length, std::uint32_t(length));
}

} // namespace jet::write
