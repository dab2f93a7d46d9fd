#pragma once

// The format a database is written in: the version's layout, with the code
// page and the text compression the options ask for.

#include "jet/format/format.h"
#include "jet/write/jetwriter.h"

#include <cstddef>
#include <cstdint>

namespace jet::write {

struct FileFormat : Format {
    std::uint16_t codePage;         // of (Jet 3) the text
    std::uint16_t recordedCodePage; // in the header and the column entries
    bool compressText;    // Jet 4 cells compressed where shorter

    std::size_t maxRowSize() const { return std::size_t(Format::maxRowSize()); }
    // A chained memo part starts with the page and row of the next part.
    std::size_t memoChainPart() const;

    static FileFormat of(const DatabaseOptions &options);
};

} // namespace jet::write
