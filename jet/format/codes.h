#pragma once

// The codes and the fixed places Jet 3 and Jet 4 share: page kinds, the
// pointers from one row to another, data and definition page headers, row
// offsets, usage maps, memo cells, column types and flags, and the catalog.

#include <cstdint>

namespace jet {

// The first byte of every page.
namespace PageType {
inline constexpr std::uint8_t Database = 0x00;
inline constexpr std::uint8_t Data = 0x01; // long-value pages too
inline constexpr std::uint8_t TableDefinition = 0x02;
inline constexpr std::uint8_t UsageMap = 0x05;
} // namespace PageType

// The byte after it: 0x01 on pages of every kind.
inline constexpr int PageMarkOffset = 1;
inline constexpr std::uint8_t PageMark = 0x01;

// "Page and row": where a row lives, as rows, memos and usage maps point to
// it; the page in the upper three bytes, the row in the lowest.
constexpr std::uint32_t pageAndRow(std::uint32_t page, std::uint32_t row) { return page << 8 | row; }
constexpr std::uint32_t pageOf(std::uint32_t pageAndRow) { return pageAndRow >> 8; }
constexpr int rowOf(std::uint32_t pageAndRow) { return int(pageAndRow & 0xFF); }
inline constexpr int PointerSize = 4;

// Data and long-value pages: type, 0x01, free space, owner; then the row
// count and the row offsets (format.h). Rows grow down from the end of the
// page: each runs up to where the row before it starts, the first to the
// end of the page.
namespace DataPage {
inline constexpr int FreeSpace = 2;
inline constexpr int Owner = 4; // the table's definition page
// Long-value pages carry the tag "LVAL" where data pages name their table.
inline constexpr std::uint32_t LongValueOwner = 0x4c41564c;
inline constexpr int MaxRows = 255; // a row number is one byte
} // namespace DataPage

// A row's offset on its page; its top bits are flags.
namespace RowOffset {
inline constexpr std::uint16_t Mask = 0x1FFF;
inline constexpr std::uint16_t Deleted = 0x8000;
// The row holds only the page and row where it lives now.
inline constexpr std::uint16_t Elsewhere = 0x4000;
} // namespace RowOffset

// Table definition pages: type, 0x01, then (Jet 3) the word "VC" or (Jet 4)
// the free space less 8, the next page the definition continues on, and the
// definition's length. A page it continues on adds its bytes from offset 8.
namespace DefinitionPage {
inline constexpr int Id = 2;
inline constexpr std::uint16_t Jet3Id = 0x4356;
inline constexpr int NextPage = 4;
inline constexpr int Length = 8;
inline constexpr int ContinuationStart = 8;
// Every table definition and column entry that Access writes carries this
// number (where the version has a place for it); its meaning is unknown.
inline constexpr std::uint32_t Magic = 1625;
inline constexpr std::uint8_t UserTable = 0x4e;
inline constexpr std::uint8_t SystemTable = 0x53;
// No table of either version has more columns than this.
inline constexpr int MostColumns = 256;
// A long-value map list of none.
inline constexpr std::uint16_t EndOfLongValueMaps = 0xffff;
} // namespace DefinitionPage

// A usage map: a row naming pages. Kind 0 holds a first page and a bitmap
// of the pages from it on; kind 1 the numbers of map pages, each a bitmap
// (after its header) of its share of the file's pages.
namespace UsageMap {
inline constexpr std::uint8_t Inline = 0;
inline constexpr std::uint8_t OnMapPages = 1;
inline constexpr int InlineHeader = 5; // the kind, the first page
inline constexpr int MapPageHeader = 4;
} // namespace UsageMap

// A memo cell: a 32-bit word of length and kind, the page and row of its
// data, 4 bytes more; the text follows when it is kept in the row itself.
// Elsewhere it is one long-value row, or a chain of them, each link
// starting with the page and row of the next (0 at the last).
namespace Memo {
inline constexpr int CellSize = 12;
inline constexpr int DataPointer = 4;
inline constexpr std::uint32_t KindMask = 0xC0000000;
inline constexpr std::uint32_t InRow = 0x80000000;
inline constexpr std::uint32_t OnePage = 0x40000000;
inline constexpr std::uint32_t PageChain = 0x00000000;
inline constexpr std::uint32_t LengthMask = 0x3FFFFFFF;
inline constexpr int LinkSize = PointerSize;
} // namespace Memo

// Column types, as the first byte of a column entry numbers them.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    LongInteger = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
    // A code no description of the format names; readers take its values
    // as bytes, as Binary's.
    UnnamedBinary = 0x0D,
    ReplicationId = 0x0F,
    Numeric = 0x10,
    // Jet 4's system table MSysAccessObjects keeps its Data in this type:
    // bytes, fixed, as long as the column states (3,992).
    AccessObjectData = 0x11,
};

// The bytes a value of a fixed-size type takes in a row's fixed part; 0 for
// the variable types, and for Yes/No, whose value is its bit of the null
// mask.
constexpr int fixedSize(ColumnType type)
{
    switch (type) {
    case ColumnType::Byte: return 1;
    case ColumnType::Integer: return 2;
    case ColumnType::LongInteger:
    case ColumnType::Single: return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime: return 8;
    case ColumnType::ReplicationId: return 16;
    case ColumnType::Numeric: return 17;
    default: return 0;
    }
}

// Memos and OLE objects keep their values elsewhere, in long-value rows the
// cell points to; no row holds them in its fixed part.
constexpr bool isLongValue(ColumnType type)
{
    return type == ColumnType::Memo || type == ColumnType::Ole;
}

// Text columns hold up to 255 characters in either version.
inline constexpr int MaxTextCharacters = 255;
inline constexpr int BinaryLength = 255;
inline constexpr std::uint16_t SortOrderGeneral = 1033;

namespace ColumnFlag {
inline constexpr std::uint8_t Fixed = 0x01;
inline constexpr std::uint8_t Updatable = 0x02;
// At the column entry's compressedFlag.
inline constexpr std::uint8_t CompressedUnicode = 0x01;
} // namespace ColumnFlag

// MSysObjects, the catalog: a table like any other, defined on page 2, one
// row per database object. An object's id names its definition page.
namespace Catalog {
inline constexpr const char *Name = "MSysObjects";
inline constexpr std::uint32_t DefinitionPage = 2;
inline constexpr std::uint32_t ObjectPageMask = 0x00FFFFFF;
inline constexpr int TableObject = 1;
inline constexpr int ContainerObject = 3;
inline constexpr std::int32_t ContainerRoot = 0x0f000000;
inline constexpr std::int32_t TablesContainer = 0x0f000001;
inline constexpr std::int32_t SystemObjectFlags = std::int32_t(0x80000000u);
// Either flag marks a table as one of Access's own: the first its shown
// system tables, the second those it hides (MSysAccessObjects, ...).
inline constexpr std::int32_t SystemTableFlags = std::int32_t(0x80000002u);
} // namespace Catalog

} // namespace jet
