/*
 * Packs and unpacks memo cell headers and the links of long-value chains. The decoders give
 * nothing when the bytes are too short to hold a header or a next pointer.
 */
#include "jet/format/memocell.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"

#include <algorithm>

namespace jet::memocell {

static_assert(Memo::CellSize == 12);

std::array<std::uint8_t, 12> encode(const Header &header)
{
    std::array<std::uint8_t, 12> cell{};
    // The length is masked so that it cannot spill into the kind bits: a length of 0x40000005 is
    // stored as 5.
    bytes::put32(cell.data(), (header.length & Memo::LengthMask) | header.kind);
    bytes::put32(cell.data() + Memo::DataPointer, header.data);
    return cell;
}

std::optional<Header> decode(QByteArrayView cell)
{
    if (cell.size() < Memo::CellSize)
        return std::nullopt;
    const std::uint32_t word = bytes::u32(cell, 0);
    return Header{word & Memo::KindMask, word & Memo::LengthMask, bytes::u32(cell, Memo::DataPointer)};
}

std::vector<std::uint8_t> encodeInRow(std::span<const std::uint8_t> text)
{
    // An in-row cell points nowhere, so its data pointer is 0 and the text starts right after the
    // 12 header bytes.
    const std::array<std::uint8_t, 12> header = encode({Memo::InRow, std::uint32_t(text.size()), 0});
    std::vector<std::uint8_t> cell(header.size() + text.size());
    std::copy(header.begin(), header.end(), cell.begin());
    std::copy(text.begin(), text.end(), cell.begin() + std::ptrdiff_t(header.size()));
    return cell;
}

std::vector<std::uint8_t> encodeLink(std::uint32_t next, std::span<const std::uint8_t> piece)
{
    std::vector<std::uint8_t> row(Memo::LinkSize + piece.size());
    bytes::put32(row.data(), next);
    std::copy(piece.begin(), piece.end(), row.begin() + Memo::LinkSize);
    return row;
}

std::optional<Link> decodeLink(QByteArrayView row)
{
    if (row.size() < Memo::LinkSize)
        return std::nullopt;
    // The piece is whatever follows the 4-byte next pointer, and it may be empty.
    return Link{bytes::u32(row, 0), row.sliced(Memo::LinkSize)};
}

} // namespace jet::memocell
