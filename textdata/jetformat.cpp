/*
 * Holds one constant layout per file version: the byte offsets and widths the reader uses in data
 * pages, table definitions and column entries. JetFormat::of returns a reference to one of these
 * namespace-scope constants, valid for the whole run.
 */
#include "textdata/jetformat.h"

namespace {

constexpr JetFormat Jet3{
    .version = JetFormat::Version::Jet3,
    .pageSize = 2048,
    .rowCountOffset = 8,
    .definitionRowCount = 12,
    .definitionVariableColumns = 23,
    .definitionColumnCount = 25,
    .definitionRealIndexCount = 31,
    .definitionUsageMap = 35,
    .definitionColumnsStart = 43,
    .realIndexEntrySize = 8,
    .columnEntrySize = 18,
    .columnNumber = 1,
    .columnVariableIndex = 3,
    .columnPrecision = 9,
    .columnScale = 10,
    .columnFlags = 13,
    .columnFixedOffset = 14,
    .columnLength = 16,
    .columnNameLengthSize = 1,
    .rowNumberSize = 1,
};

// Jet 4 pages are twice the size, and its column names carry a two-byte length.
constexpr JetFormat Jet4{
    .version = JetFormat::Version::Jet4,
    .pageSize = 4096,
    .rowCountOffset = 12,
    .definitionRowCount = 16,
    .definitionVariableColumns = 43,
    .definitionColumnCount = 45,
    .definitionRealIndexCount = 51,
    .definitionUsageMap = 55,
    .definitionColumnsStart = 63,
    .realIndexEntrySize = 12,
    .columnEntrySize = 25,
    .columnNumber = 5,
    .columnVariableIndex = 7,
    .columnPrecision = 11,
    .columnScale = 12,
    .columnFlags = 15,
    .columnFixedOffset = 21,
    .columnLength = 23,
    .columnNameLengthSize = 2,
    .rowNumberSize = 2,
};

} // namespace

const JetFormat &JetFormat::of(Version version)
{
    // Any version other than Jet3 gets the Jet 4 layout.
    return version == Version::Jet3 ? Jet3 : Jet4;
}
