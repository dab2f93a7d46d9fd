/*
 * Holds the two formats' constants as constexpr tables. A writer's format is derived from the
 * options by copying one table and overriding the per-database settings.
 */
#include "datapack/jet4/format.h"

namespace jet4::format {
namespace {

// Jet 3 has no creation date in its header and no compression flag in column entries, so both
// offsets are 0; its text is single-byte, in code page 1254 by default.
constexpr FileFormat jet3{
    .format = Format::Jet3,
    .pageSize = 2048,
    .version = 0x00,
    .obfuscatedSize = 126,
    .passwordSize = 20,
    .passwordMaskedByDate = false,
    .codePage = 1254,
    .recordedCodePage = 1254,
    .compressText = false,
    .sortOrderOffset = 0x3a,
    .creationDateOffset = 0,
    .dataRowCountOffset = 8,
    .dataRowTableOffset = 10,
    .table = {.rowCount = 12, .tableType = 20, .maxColumns = 21, .varColumns = 23, .columnCount = 25,
              .usageMap = 35, .freeMap = 39, .columns = 43},
    .column = {.size = 18, .magic = 0, .number = 1, .varIndex = 3, .rowNumber = 5, .sortOrder = 7,
               .codePage = 9, .flags = 13, .fixedOffset = 14, .length = 16, .compressedFlag = 0},
    .nameLengthSize = 1,
    .rowNumberSize = 1,
    .text = TextEncoding::CodePage,
    .bytesPerCharacter = 1,
};

// Page size 4096 gives rows of at most 4096 - 14 - 2 = 4080 bytes and chained memo parts of 4076;
// Jet 3 gets 2036 and 2032.
constexpr FileFormat jet4{
    .format = Format::Jet4,
    .pageSize = 4096,
    .version = 0x01,
    .obfuscatedSize = 128,
    .passwordSize = 40,
    .passwordMaskedByDate = true,
    .codePage = 1252,
    .recordedCodePage = 1252,
    .compressText = false,
    .sortOrderOffset = 0x6e,
    .creationDateOffset = 0x72,
    .dataRowCountOffset = 12,
    .dataRowTableOffset = 14,
    .table = {.rowCount = 16, .tableType = 40, .maxColumns = 41, .varColumns = 43, .columnCount = 45,
              .usageMap = 55, .freeMap = 59, .columns = 63},
    .column = {.size = 25, .magic = 1, .number = 5, .varIndex = 7, .rowNumber = 9, .sortOrder = 11,
               .codePage = 0, .flags = 15, .fixedOffset = 21, .length = 23, .compressedFlag = 16},
    .nameLengthSize = 2,
    .rowNumberSize = 2,
    .text = TextEncoding::Ucs2,
    .bytesPerCharacter = 2,
};

} // namespace

const FileFormat &fileFormat(Format format)
{
    // Any value other than Jet3 selects Jet 4.
    return format == Format::Jet3 ? jet3 : jet4;
}

FileFormat fileFormat(const DatabaseOptions &options)
{
    FileFormat format = fileFormat(options.format);
    if (options.format == Format::Jet3) {
        format.codePage = std::uint16_t(options.jet3CodePage);
        // Without a separate recorded code page, the header records the one the text is written
        // in.
        format.recordedCodePage = std::uint16_t(options.jet3RecordedCodePage.value_or(options.jet3CodePage));
    } else {
        // Jet 4 text is UCS-2, so only compression comes from the options; its code page stays
        // 1252.
        format.compressText = options.compressText;
    }
    return format;
}

} // namespace jet4::format
