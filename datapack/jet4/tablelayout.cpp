/*
 * Plans where each column's value sits in a row and writes the table definition page that
 * describes the table. TableLayout numbers columns in the given order, packs fixed-size types one
 * after another into the fixed part, and gives each other column the next variable index.
 * writeTableDefinition fills the page header from the format's offsets and TableFacts. It then
 * writes one entry per column, each name with its length prefix, and an end marker, throwing
 * WriteError when the page runs out. The definition's length and free space are written last, once
 * the cursor knows them.
 */
#include "datapack/jet4/tablelayout.h"

#include "datapack/jet4/bytes.h"
#include "datapack/jet4/textcodec.h"
#include "datapack/jet4writer.h"

#include <string>

namespace jet4 {
namespace {

// Every table definition and column entry of files written by Access
// carries this number; its meaning is unknown.
constexpr std::uint32_t tableMagic = 1625;

constexpr std::uint8_t tableTypeUser = 0x4e;
constexpr std::uint8_t tableTypeSystem = 0x53;

// Jet 4 only: the unknown number after the length, and a flag Access needs
// for autonumbers to work.
constexpr std::size_t jet4MagicOffset = 12;
constexpr std::size_t jet4AutonumberFlagOffset = 24;
// Jet 3 keeps the word "VC" where Jet 4 keeps the free space.
constexpr std::uint16_t jet3DefinitionId = 0x4356;

// Column flag bits: every column is written as updatable, and fixed ones also get columnFixed.
constexpr std::uint8_t columnFixed = 0x01;
constexpr std::uint8_t columnUpdatable = 0x02;

// A size of 0 marks a variable-length type; TableLayout uses this to decide whether a column is
// fixed.
std::uint16_t fixedBytes(format::Type type)
{
    switch (type) {
    case format::Type::Integer: return 2;
    case format::Type::LongInteger: return 4;
    case format::Type::Double:
    case format::Type::DateTime: return 8;
    default: return 0;
    }
}

// The length recorded in the column entry. Text gets bytesPerCharacter times maxTextCharacters;
// Memo and Ole record 0.
std::uint16_t declaredSize(const format::FileFormat &format, format::Type type)
{
    switch (type) {
    case format::Type::Text: return std::uint16_t(format.bytesPerCharacter * format::maxTextCharacters);
    case format::Type::Binary: return 255;
    case format::Type::Memo:
    case format::Type::Ole: return 0;
    default: return fixedBytes(type);
    }
}

// Hands out consecutive slices of the page and refuses any that would run past its end.
class Cursor {
public:
    explicit Cursor(std::span<std::uint8_t> page, std::size_t at) : page_(page), at_(at) {}

    std::uint8_t *take(std::size_t size)
    {
        if (at_ + size > page_.size())
            throw WriteError("a table definition does not fit in one page; use fewer or shorter column names");
        std::uint8_t *p = page_.data() + at_;
        at_ += size;
        return p;
    }
    std::size_t at() const { return at_; }

private:
    std::span<std::uint8_t> page_;
    std::size_t at_;
};

} // namespace

TableLayout::TableLayout(const format::FileFormat &format, const std::vector<ColumnSpec> &columns)
{
    for (const ColumnSpec &wanted : columns) {
        // number is the column's position in the given list. Both offsets start at 0 and only the
        // one that applies is set below.
        ColumnLayout column{wanted.name, wanted.type, std::uint16_t(columns_.size()), fixedBytes(wanted.type) != 0, 0, 0,
                            declaredSize(format, wanted.type)};
        if (column.fixed) {
            // Fixed values are packed in column order: an Integer then a Double get offsets 0 and
            // 2, and fixedSize_ becomes 10.
            column.fixedOffset = std::uint16_t(fixedSize_);
            fixedSize_ += column.size;
        } else {
            // The index picks the column's slot in the row's variable offset table.
            column.varIndex = std::uint16_t(varCount_++);
        }
        columns_.push_back(column);
    }
}

void writeTableDefinition(const format::FileFormat &format, std::span<std::uint8_t> page, const TableLayout &layout,
                          const TableFacts &facts)
{
    std::uint8_t *p = page.data();
    const auto columnCount = std::uint16_t(layout.columns().size());
    const format::TableDefinitionOffsets &at = format.table;
    putU8(p, format::pageType::tableDefinition);
    putU8(p + 1, 0x01);
    if (format.format == Format::Jet4) {
        putU32(p + jet4MagicOffset, tableMagic);
        putU8(p + jet4AutonumberFlagOffset, 0x01);
    }
    putU32(p + at.rowCount, facts.rowCount);
    putU8(p + at.tableType, facts.system ? tableTypeSystem : tableTypeUser);
    // The column count is written both as the maximum and as the current count.
    putU16(p + at.maxColumns, columnCount);
    putU16(p + at.varColumns, std::uint16_t(layout.varCount()));
    putU16(p + at.columnCount, columnCount);
    putU32(p + at.usageMap, facts.usageMap);
    putU32(p + at.freeMap, facts.freeMap);

    // Column entries start at the format's columns offset, and the names follow right after the
    // last entry.
    Cursor cursor(page, at.columns);
    const format::ColumnEntryOffsets &field = format.column;
    for (const ColumnLayout &column : layout.columns()) {
        std::uint8_t *entry = cursor.take(field.size);
        const bool textual = column.type == format::Type::Text || column.type == format::Type::Memo;
        putU8(entry, std::uint8_t(column.type));
        // An offset of 0 means the format lacks the field, since offset 0 holds the type byte; the
        // codePage and compressedFlag checks rely on this too.
        if (field.magic)
            putU32(entry + field.magic, tableMagic);
        putU16(entry + field.number, column.number);
        putU16(entry + field.varIndex, column.varIndex);
        // The row number field repeats the column number.
        putU16(entry + field.rowNumber, column.number);
        if (textual)
            putU16(entry + field.sortOrder, format::sortOrderGeneral);
        if (textual && field.codePage)
            putU16(entry + field.codePage, format.recordedCodePage);
        if (textual && field.compressedFlag && format.compressText)
            putU8(entry + field.compressedFlag, 0x01);
        putU8(entry + field.flags, std::uint8_t(columnUpdatable | (column.fixed ? columnFixed : 0)));
        putU16(entry + field.fixedOffset, column.fixedOffset);
        putU16(entry + field.length, column.size);
    }
    for (const ColumnLayout &column : layout.columns()) {
        const std::vector<std::uint8_t> name = encodeText(format, column.name).bytes;
        // The encoded name must fit its length prefix: under 256 bytes with one byte, under 65536
        // with two.
        if (name.size() >= std::size_t(1) << (8 * format.nameLengthSize))
            throw WriteError("the column name \"" + column.name + "\" is too long");
        if (format.nameLengthSize == 1)
            putU8(cursor.take(1), std::uint8_t(name.size()));
        else
            putU16(cursor.take(2), std::uint16_t(name.size()));
        std::copy(name.begin(), name.end(), cursor.take(name.size()));
    }
    putU16(cursor.take(2), 0xffff); // end of the (empty) long-value map list

    const std::size_t length = cursor.at();
    // Jet 3 keeps a fixed word at offset 2. Jet 4 keeps free space there: a 4096-byte page with a
    // 300-byte definition stores 3788.
    if (format.format == Format::Jet3) {
        putU16(p + 2, jet3DefinitionId);
    } else {
        const std::size_t freeSpace = format.pageSize - length;
        putU16(p + 2, std::uint16_t(freeSpace > 8 ? freeSpace - 8 : 0)); // free space less 8
    }
    // The length counts from the page start through the end marker.
    putU32(p + 8, std::uint32_t(length));
}

} // namespace jet4
