#pragma once

#include "jet/read/pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <utility>
#include <vector>

namespace jet::read {

// Which cell first claimed each long-value row: a table of open addressing,
// since a table's scan claims a row or two for each of its rows and a node
// allocated for each would cost more than reading the memo.
class LongValueClaims {
public:
    // The cell that claimed the row `pageAndRow` first: `cell` when no cell
    // had claimed it before.
    const char *claim(quint32 pageAndRow, const char *cell);
    void clear();

private:
    struct Slot {
        quint32 pageAndRow = 0;
        const char *cell = nullptr; // no claim in this slot
    };
    std::size_t slotOf(quint32 pageAndRow) const;
    void grow();

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

// The stored bytes of memo and OLE cells, collected from the row itself or
// from the long-value rows the cell points to. A pointer is followed only
// to a live row (neither deleted nor kept elsewhere) on a long-value page of
// the file, and each long-value row belongs to the one cell that first
// claimed it: a second cell that names it, or a chain that comes back to it,
// is refused as damaged (ReadError), as is a memo whose bytes
// can't all be found or whose chain holds more or less than it states.
class MemoReader {
public:
    explicit MemoReader(const Pages &pages);

    // Where a memo's bytes lie, found and claimed without copying them: how
    // many there are, and the first of them (up to two).
    struct Extent {
        quint32 length = 0;
        std::array<char, 2> start{};
        qsizetype startSize = 0;
        QByteArrayView first() const { return QByteArrayView(start.data(), startSize); }
    };
    Extent claim(QByteArrayView cell);

    // The bytes of the memo cell `cell`, which lies in the file. Bytes that
    // lie in the file whole are not copied.
    QByteArray read(QByteArrayView cell);

    // A row's cells are claimed anew: what the last row's claims found
    // serves no more.
    void startRow() { m_rowPieces.clear(); }
    // The table is read again from its start.
    void startAgain()
    {
        m_claims.clear();
        startRow();
    }

private:
    template <typename Piece>
    quint32 walk(QByteArrayView cell, Piece &&piece);

    QByteArrayView longValueRow(quint32 pageAndRow, const char *cell);

    const Pages &m_pages;
    // Each long-value row claimed so far, and the cell that claimed it.
    LongValueClaims m_claims;
    // The memos of the current row claimed in one piece, by their cell:
    // read, they need not be walked to again.
    std::vector<std::pair<const char *, QByteArrayView>> m_rowPieces;
};

} // namespace jet::read
