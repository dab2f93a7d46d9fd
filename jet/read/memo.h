#pragma once

#include "jet/read/pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <utility>
#include <vector>

namespace jet::read {

// Which cell first claimed each long-value row, kept by page: the rows of
// a long-value page get their slots together when the first of them is
// claimed, as many as the page has rows. A table's scan claims a row or two
// for each of its rows, so the slots take no more memory than the rows met.
class LongValueClaims {
public:
    // The cell that claimed row `row` of page `page`, which has `rowsOnPage`
    // rows (row < rowsOnPage), first: `cell` when no cell had claimed it
    // before. A page's row count is taken when its first row is claimed.
    const char *claim(quint32 page, int row, int rowsOnPage, const char *cell);
    void clear();

    // The page and row (jet::pageAndRow) of each row claimed, in no
    // particular order.
    std::vector<quint32> claimed() const;

private:
    // For each page, 1 + where its slots start in m_cells, 0 before any of
    // its rows is claimed.
    std::vector<quint32> m_pageSlots;
    // The cell that claimed each slot's row, null for none.
    std::vector<const char *> m_cells;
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

    // The long-value rows claimed since the table was last read from its
    // start.
    const LongValueClaims &claims() const { return m_claims; }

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
