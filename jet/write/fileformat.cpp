/*
 * Derives the writer's format. Jet 3 takes the text code page and a recorded one defaulting to it,
 * without compression; Jet 4 fixes both to Windows Western and follows compressText.
 */
#include "jet/write/fileformat.h"

#include "codepage/codepage.h"
#include "jet/format/codes.h"

namespace jet::write {

std::size_t FileFormat::memoChainPart() const
{
    return maxRowSize() - Memo::LinkSize;
}

FileFormat FileFormat::of(const DatabaseOptions &options)
{
    if (options.version == Version::Jet3)
        return {Format::of(Version::Jet3), std::uint16_t(options.jet3CodePage),
                std::uint16_t(options.jet3RecordedCodePage.value_or(options.jet3CodePage)), false};
    return {Format::of(Version::Jet4), CodePage::WindowsWestern, CodePage::WindowsWestern, options.compressText};
}

} // namespace jet::write
