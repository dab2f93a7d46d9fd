#include "datapack/jet4/offsettable.h"

#include "datapack/jet4/bytes.h"
#include "datapack/jet4writer.h"

namespace jet4 {
namespace {

// Jet 4: two bytes each, back to front: end of data, the starts from the
// last column to the first, then the count.
void appendJet4(std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &varStarts)
{
    const std::size_t count = varStarts.size();
    std::vector<std::uint8_t> table(2 * (count + 2));
    putU16(table.data(), std::uint16_t(row.size()));
    for (std::size_t v = 0; v < count; ++v)
        putU16(table.data() + 2 * (count - v), varStarts[v]);
    putU16(table.data() + table.size() - 2, std::uint16_t(count));
    row.insert(row.end(), table.begin(), table.end());
}

// Jet 3 keeps only the low byte of each offset. A jump table before the
// count says, for each further 256 bytes, the first offset that lies past
// them; readers give a row of L bytes (L - 1) / 256 jump entries, and when
// that is one more than the data needs, the extra entry is a dummy 0xff.
void appendJet3(std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &varStarts, std::size_t nullMaskSize)
{
    const std::size_t count = varStarts.size();
    std::vector<std::uint16_t> offsets = varStarts;
    offsets.push_back(std::uint16_t(row.size())); // the end of the data counts as one more offset
    const std::size_t withoutJumps = row.size() + (count + 1) + 1 + nullMaskSize;
    std::size_t jumps = 0;
    while (jumps < (withoutJumps + jumps - 1) / 256)
        ++jumps;
    const std::size_t needed = row.size() / 256;
    if (count > 255 || jumps > needed + 1)
        throw WriteError("a row has more variable columns than Jet 3 can point to");

    for (std::size_t v = offsets.size(); v-- > 0;)
        row.push_back(std::uint8_t(offsets[v] & 0xff));
    if (jumps > needed)
        row.push_back(0xff);
    for (std::size_t segment = needed; segment > 0; --segment) {
        std::size_t first = 0;
        while (offsets[first] < 256 * segment)
            ++first;
        row.push_back(std::uint8_t(first));
    }
    row.push_back(std::uint8_t(count));
}

} // namespace

void appendOffsetTable(const format::FileFormat &format, std::vector<std::uint8_t> &row,
                       const std::vector<std::uint16_t> &varStarts, std::size_t nullMaskSize)
{
    if (format.rowNumberSize == 1)
        appendJet3(row, varStarts, nullMaskSize);
    else
        appendJet4(row, varStarts);
}

} // namespace jet4
