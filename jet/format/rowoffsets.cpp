#include "jet/format/rowoffsets.h"

#include "jet/format/bytes.h"

namespace jet::rowoffsets {
namespace {

// Jet 4, read from the end: the count, the start of each column from the
// first on, the end of the data.
std::optional<qsizetype> readJet4(QByteArrayView row, qsizetype end, std::vector<int> &offsets)
{
    const int count = bytes::u16(row, end - 2);
    const qsizetype tableStart = end - 4 - 2 * qsizetype(count);
    if (tableStart < 2)
        return std::nullopt;
    offsets.resize(std::size_t(count) + 1);
    for (int i = 0; i <= count; ++i)
        offsets[std::size_t(i)] = bytes::u16(row, end - 4 - 2 * i);
    return tableStart;
}

// Jet 3: the row's length decides how many jump entries it has.
std::optional<qsizetype> readJet3(QByteArrayView row, qsizetype end, std::vector<int> &offsets)
{
    const int count = bytes::u8(row, end - 1);
    int jumps = int((row.size() - 1) / 256);
    const qsizetype lastOffset = end - jumps - 2; // the first column's start
    const qsizetype tableStart = lastOffset - count;
    if (tableStart < 1)
        return std::nullopt;
    if (lastOffset - count < qsizetype(jumps) * 256)
        --jumps;
    offsets.resize(std::size_t(count) + 1);
    int jumpsUsed = 0;
    for (int i = 0; i <= count; ++i) {
        while (jumpsUsed < jumps && i == bytes::u8(row, end - 2 - jumpsUsed))
            ++jumpsUsed;
        offsets[std::size_t(i)] = bytes::u8(row, lastOffset - i) + jumpsUsed * 256;
    }
    return tableStart;
}

// Jet 4: two bytes each, back to front: end of data, the starts from the
// last column to the first, then the count.
void appendJet4(std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &starts)
{
    const std::size_t count = starts.size();
    std::vector<std::uint8_t> table(2 * (count + 2));
    bytes::put16(table.data(), std::uint16_t(row.size()));
    for (std::size_t v = 0; v < count; ++v)
        bytes::put16(table.data() + 2 * (count - v), starts[v]);
    bytes::put16(table.data() + table.size() - 2, std::uint16_t(count));
    row.insert(row.end(), table.begin(), table.end());
}

bool appendJet3(std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &starts, std::size_t nullMaskSize)
{
    const std::size_t count = starts.size();
    std::vector<std::uint16_t> offsets = starts;
    offsets.push_back(std::uint16_t(row.size())); // the end of the data counts as one more offset
    const std::size_t withoutJumps = row.size() + (count + 1) + 1 + nullMaskSize;
    std::size_t jumps = 0;
    while (jumps < (withoutJumps + jumps - 1) / 256)
        ++jumps;
    const std::size_t needed = row.size() / 256;
    if (count > 255 || jumps > needed + 1)
        return false;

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
    return true;
}

} // namespace

std::optional<qsizetype> read(const Format &format, QByteArrayView row, qsizetype end, std::vector<int> &offsets)
{
    // The count of variable columns is as wide as the count of columns
    // before it.
    if (end - format.rowNumberSize < format.rowNumberSize)
        return std::nullopt;
    return format.rowNumberSize == 1 ? readJet3(row, end, offsets) : readJet4(row, end, offsets);
}

bool append(const Format &format, std::vector<std::uint8_t> &row, const std::vector<std::uint16_t> &starts,
            std::size_t nullMaskSize)
{
    if (format.rowNumberSize == 1)
        return appendJet3(row, starts, nullMaskSize);
    appendJet4(row, starts);
    return true;
}

} // namespace jet::rowoffsets
