/*
 * Holds both version tables as compile-time constants and returns the one a version asks for. The
 * column-type sets are bitmasks with one bit per type code, built by typeSet and tested by
 * Format::knows.
 */
#include "jet/format/format.h"

#include <initializer_list>

namespace jet {
namespace {

constexpr std::uint32_t typeSet(std::initializer_list<ColumnType> types)
{
    std::uint32_t set = 0;
    // Type codes run up to 0x11, so every shift stays below bit 32; for example Boolean (1) and
    // Byte (2) give 0x2 | 0x4 = 0x6.
    for (const ColumnType type : types)
        set |= std::uint32_t(1) << std::uint8_t(type);
    return set;
}

// Jet 3 (Access 97) has no Decimal yet, nor MSysAccessObjects.
constexpr std::uint32_t Jet3Types =
    typeSet({ColumnType::Boolean, ColumnType::Byte, ColumnType::Integer, ColumnType::LongInteger, ColumnType::Currency,
             ColumnType::Single, ColumnType::Double, ColumnType::DateTime, ColumnType::Binary, ColumnType::Text,
             ColumnType::Ole, ColumnType::Memo, ColumnType::UnnamedBinary, ColumnType::ReplicationId});
// Jet 4 adds bits 16 and 17, for Numeric and AccessObjectData, to the Jet 3 set.
constexpr std::uint32_t Jet4Types = Jet3Types | typeSet({ColumnType::Numeric, ColumnType::AccessObjectData});

// Code page and precision share byte 9 of a Jet 3 column entry, and magic and compressedFlag are 0
// because the entry has no such fields. The longest row here is 2048 - 10 - 2 = 2036 bytes.
constexpr Format Jet3{
    .version = Version::Jet3,
    .pageSize = 2048,
    .header = {.versionCode = 0x00, .obfuscatedSize = 126, .passwordSize = 20, .passwordMaskedByDate = false,
               .sortOrder = 0x3a, .creationDate = 0},
    .dataPage = {.rowCount = 8, .rowOffsets = 10},
    .table = {.magic = 0, .autonumberFlag = 0, .rowCount = 12, .tableType = 20, .maxColumns = 21,
              .variableColumns = 23, .columnCount = 25, .realIndexCount = 31, .usageMap = 35, .freeMap = 39,
              .realIndexes = 43, .realIndexEntrySize = 8},
    .column = {.size = 18, .magic = 0, .number = 1, .variableIndex = 3, .rowNumber = 5, .sortOrder = 7,
               .codePage = 9, .precision = 9, .scale = 10, .flags = 13, .compressedFlag = 0, .fixedOffset = 14,
               .length = 16},
    .columnNameLengthSize = 1,
    .rowNumberSize = 1,
    .bytesPerCharacter = 1,
    .columnTypes = Jet3Types,
};

// Sort order and precision share byte 11 of a Jet 4 column entry, and codePage is 0 because this
// version has no such field.
constexpr Format Jet4{
    .version = Version::Jet4,
    .pageSize = 4096,
    .header = {.versionCode = 0x01, .obfuscatedSize = 128, .passwordSize = 40, .passwordMaskedByDate = true,
               .sortOrder = 0x6e, .creationDate = 0x72},
    .dataPage = {.rowCount = 12, .rowOffsets = 14},
    .table = {.magic = 12, .autonumberFlag = 24, .rowCount = 16, .tableType = 40, .maxColumns = 41,
              .variableColumns = 43, .columnCount = 45, .realIndexCount = 51, .usageMap = 55, .freeMap = 59,
              .realIndexes = 63, .realIndexEntrySize = 12},
    .column = {.size = 25, .magic = 1, .number = 5, .variableIndex = 7, .rowNumber = 9, .sortOrder = 11,
               .codePage = 0, .precision = 11, .scale = 12, .flags = 15, .compressedFlag = 16, .fixedOffset = 21,
               .length = 23},
    .columnNameLengthSize = 2,
    .rowNumberSize = 2,
    .bytesPerCharacter = 2,
    .columnTypes = Jet4Types,
};

} // namespace

const Format &Format::of(Version version)
{
    // Any version other than Jet3 gets the Jet 4 table.
    return version == Version::Jet3 ? Jet3 : Jet4;
}

} // namespace jet
