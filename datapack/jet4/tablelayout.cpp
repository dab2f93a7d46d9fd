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

constexpr std::size_t rowCountOffset = 16;
constexpr std::size_t autonumberFlagOffset = 24;
constexpr std::size_t tableTypeOffset = 40;
constexpr std::size_t maxColumnsOffset = 41;
constexpr std::size_t varColumnsOffset = 43;
constexpr std::size_t columnCountOffset = 45;
constexpr std::size_t usageMapOffset = 55;
constexpr std::size_t freeMapOffset = 59;
constexpr std::size_t columnsOffset = 63;
constexpr std::size_t columnEntrySize = 25;

constexpr std::uint8_t columnFixed = 0x01;
constexpr std::uint8_t columnUpdatable = 0x02;
constexpr std::uint16_t sortOrderGeneral = 1033;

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

std::uint16_t declaredSize(format::Type type)
{
    switch (type) {
    case format::Type::Text: return std::uint16_t(2 * format::maxTextUnits);
    case format::Type::Binary: return 255;
    case format::Type::Memo:
    case format::Type::Ole: return 0;
    default: return fixedBytes(type);
    }
}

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

TableLayout::TableLayout(const std::vector<ColumnSpec> &columns)
{
    for (const ColumnSpec &wanted : columns) {
        ColumnLayout column{wanted.name, wanted.type, std::uint16_t(columns_.size()), fixedBytes(wanted.type) != 0, 0, 0,
                            declaredSize(wanted.type)};
        if (column.fixed) {
            column.fixedOffset = std::uint16_t(fixedSize_);
            fixedSize_ += column.size;
        } else {
            column.varIndex = std::uint16_t(varCount_++);
        }
        columns_.push_back(column);
    }
}

void writeTableDefinition(std::span<std::uint8_t> page, const TableLayout &layout, const TableFacts &facts)
{
    std::uint8_t *p = page.data();
    const auto columnCount = std::uint16_t(layout.columns().size());
    putU8(p, format::pageType::tableDefinition);
    putU8(p + 1, 0x01);
    putU32(p + 12, tableMagic);
    putU32(p + rowCountOffset, facts.rowCount);
    putU8(p + autonumberFlagOffset, 0x01);
    putU8(p + tableTypeOffset, facts.system ? tableTypeSystem : tableTypeUser);
    putU16(p + maxColumnsOffset, columnCount);
    putU16(p + varColumnsOffset, std::uint16_t(layout.varCount()));
    putU16(p + columnCountOffset, columnCount);
    putU32(p + usageMapOffset, facts.usageMap);
    putU32(p + freeMapOffset, facts.freeMap);

    Cursor cursor(page, columnsOffset);
    for (const ColumnLayout &column : layout.columns()) {
        std::uint8_t *entry = cursor.take(columnEntrySize);
        putU8(entry, std::uint8_t(column.type));
        putU32(entry + 1, tableMagic);
        putU16(entry + 5, column.number);
        putU16(entry + 7, column.varIndex);
        putU16(entry + 9, column.number);
        if (column.type == format::Type::Text || column.type == format::Type::Memo)
            putU16(entry + 11, sortOrderGeneral);
        putU8(entry + 15, std::uint8_t(columnUpdatable | (column.fixed ? columnFixed : 0)));
        putU16(entry + 21, column.fixedOffset);
        putU16(entry + 23, column.size);
    }
    for (const ColumnLayout &column : layout.columns()) {
        const std::vector<std::uint8_t> name = ucs2Bytes(toUtf16(column.name));
        putU16(cursor.take(2), std::uint16_t(name.size()));
        std::copy(name.begin(), name.end(), cursor.take(name.size()));
    }
    putU16(cursor.take(2), 0xffff); // end of the (empty) long-value map list

    const std::size_t length = cursor.at();
    const std::size_t freeSpace = format::pageSize - length;
    putU16(p + 2, std::uint16_t(freeSpace > 8 ? freeSpace - 8 : 0)); // free space less 8
    putU32(p + 8, std::uint32_t(length));
}

} // namespace jet4
