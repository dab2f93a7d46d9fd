#pragma once

// A memo cell, written and read side by side: a 32-bit word of length and
// kind, the page and row of its data, 4 bytes more; the text follows when
// it is kept in the row itself. Elsewhere it is one long-value row, or a
// chain of them, each link starting with the page and row of the next (0
// at the last) (codes.h, Memo).

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace jet::memocell {

struct Header {
    std::uint32_t kind = 0;   // Memo::InRow, Memo::OnePage or Memo::PageChain
    std::uint32_t length = 0; // of the text, in bytes
    std::uint32_t data = 0;   // page and row of the data or of the chain's first link
    bool operator==(const Header &) const = default;
};

std::array<std::uint8_t, 12> encode(const Header &header);
// Nothing when the cell is shorter than its header; a kind none of the
// three is the caller's to refuse.
std::optional<Header> decode(QByteArrayView cell);

// A cell that keeps its text in the row: its header and the text.
std::vector<std::uint8_t> encodeInRow(std::span<const std::uint8_t> text);

// One link of a chain: the page and row of the next link, then its piece.
struct Link {
    std::uint32_t next = 0;
    QByteArrayView piece;
};
std::vector<std::uint8_t> encodeLink(std::uint32_t next, std::span<const std::uint8_t> piece);
// Nothing when the row is shorter than the pointer to the next link.
std::optional<Link> decodeLink(QByteArrayView row);

} // namespace jet::memocell
