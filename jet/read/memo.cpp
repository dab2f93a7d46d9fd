/*
 * Finds and checks the stored bytes of memo and OLE cells. walk() decodes a cell's header and
 * hands the memo to a callback in pieces, from one of three places: the cell itself, one
 * long-value row, or a chain of long-value rows. It refuses through Pages, as damaged, any header,
 * page, row or length that does not fit. claim() walks without copying, keeping the memo's first
 * two bytes, and remembers a one-piece memo by its cell's address so read() can return it without
 * walking again. read() otherwise walks and joins the pieces. longValueRow() records in
 * LongValueClaims the first cell to reach each long-value row; those claims last until clear(),
 * while the one-piece memos last until startRow().
 */
#include "jet/read/memo.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/format/memocell.h"
#include "jet/read/readerror.h"

#include <algorithm>
#include <unordered_set>

namespace jet::read {

MemoReader::MemoReader(const Pages &pages) : m_pages(pages) {}

// Hands each piece of the memo to `piece` in order and returns the memo's
// length. A chain's links may share a page; no link is read twice.
template <typename Piece>
quint32 MemoReader::walk(QByteArrayView cell, Piece &&piece)
{
    // An empty cell is a memo of length 0: it reads no page, claims nothing and never calls
    // `piece`.
    if (cell.isEmpty())
        return 0;
    const std::optional<memocell::Header> header = memocell::decode(cell);
    // refuse() never returns, so `header` is dereferenced below only once it has decoded.
    if (!header)
        m_pages.refuse(Rule::MemoCell, cell.data(), "a cell of %1 bytes", cell.size());
    const quint32 length = header->length;
    // A length beyond the whole file's size could never be found, so it is refused before any page
    // is read.
    if (length > m_pages.fileSize())
        m_pages.refuse(Rule::MemoCell, cell.data(), "%1 bytes stated", length);
    const auto differs = [&](qsizetype found) {
        m_pages.refuse(Rule::MemoLength, cell.data(), "%1 bytes stated, %2 found", length, found);
    };

    switch (header->kind) {
    case Memo::InRow:
        // In the row, the bytes follow the header: a cell of CellSize + 5 bytes must state 5.
        if (length != quint32(cell.size() - Memo::CellSize))
            differs(cell.size() - Memo::CellSize);
        piece(cell.sliced(Memo::CellSize));
        return length;
    case Memo::OnePage: {
        // Here the header's data is a page-and-row pointer to the single long-value row holding
        // every byte.
        const QByteArrayView data = longValueRow(header->data, cell.data());
        if (data.size() != qsizetype(length))
            differs(data.size());
        piece(data);
        return length;
    }
    case Memo::PageChain: {
        // A chain of length 0 is no memo Access writes.
        if (length == 0)
            differs(0);
        std::unordered_set<quint32> linksRead;
        quint32 link = header->data;
        qsizetype found = 0;
        do {
            // insert() reports a page-and-row seen before in this chain, so a chain that loops
            // back is refused instead of being walked forever.
            if (!linksRead.insert(link).second)
                m_pages.refuse(Rule::MemoChainLoop, cell.data(),
                               "back to row %1 of page %2", rowOf(link), pageOf(link));
            const QByteArrayView linkRow = longValueRow(link, cell.data());
            const std::optional<memocell::Link> row = memocell::decodeLink(linkRow);
            if (!row)
                m_pages.refuse(Rule::MemoLength, cell.data(),
                               "a link in row %1 of page %2 too short to name the next", rowOf(link), pageOf(link));
            if (m_pages.observer()) [[unlikely]]
                m_pages.report(ReadField::LongValueLink, linkRow.data(), linkRow.size() - row->piece.size());
            // This is tested before the piece is handed on, so an overlong chain stops at the link
            // that overruns: with 100 stated and 80 found, a 30-byte piece is refused at 110.
            if (found + row->piece.size() > qsizetype(length))
                differs(found + row->piece.size());
            piece(row->piece);
            found += row->piece.size();
            link = row->next;
        } while (link != 0);
        // This refuses a chain that ended short of its stated length.
        if (found != qsizetype(length))
            differs(found);
        return length;
    }
    default:
        m_pages.refuse(Rule::MemoCell, cell.data(), "kind %1", About::Hex{header->kind >> 30});
    }
}

MemoReader::Extent MemoReader::claim(QByteArrayView cell)
{
    Extent extent;
    QByteArrayView only;
    int pieces = 0;
    // Start bytes are copied across piece boundaries until two are held: the pieces "a" and "bc"
    // give the start "ab".
    extent.length = walk(cell, [&](QByteArrayView piece) {
        only = piece;
        ++pieces;
        for (qsizetype i = 0; i < piece.size() && extent.startSize < qsizetype(extent.start.size()); ++i)
            extent.start[std::size_t(extent.startSize++)] = piece[i];
    });
    // Only a memo found whole in one place is kept, because only it can be handed back as one view
    // without joining.
    if (pieces == 1)
        m_rowPieces.emplace_back(cell.data(), only);
    return extent;
}

QByteArray MemoReader::read(QByteArrayView cell)
{
    // This is a linear search of the current row's one-piece memos by cell address; a hit is
    // wrapped without copying and without walking again.
    for (const auto &[claimed, piece] : m_rowPieces)
        if (claimed == cell.data() && !cell.isEmpty())
            return QByteArray::fromRawData(piece.data(), piece.size());
    // An empty but non-null QByteArray, so a memo of length 0 reads as empty rather than null.
    QByteArray whole("");
    int pieces = 0;
    walk(cell, [&](QByteArrayView piece) {
        if (++pieces == 1) {
            // The first piece is wrapped, not copied; a memo of one piece stays that way.
            whole = QByteArray::fromRawData(piece.data(), piece.size());
            return;
        }
        if (pieces == 2) {
            QByteArray joined;
            // At the second piece, a buffer is reserved for the full stated length, taken from the
            // cell's first four bytes under LengthMask. The first piece is copied into it, so
            // later appends need not reallocate.
            joined.reserve(qsizetype(bytes::u32(cell, 0) & Memo::LengthMask));
            joined.append(whole);
            whole = std::move(joined);
        }
        whole.append(piece);
    });
    return whole;
}

// Long-value pages are data pages that carry the tag "LVAL" in place of
// their table; Access marks a long-value row it no longer needs deleted.
QByteArrayView MemoReader::longValueRow(quint32 pageAndRow, const char *cell)
{
    // This refuses a page that is not a data page, before its owner is read.
    const QByteArrayView page = m_pages.page(pageOf(pageAndRow), PageType::Data, cell);
    if (bytes::u32(page, DataPage::Owner) != DataPage::LongValueOwner)
        m_pages.refuse(Rule::LongValuePage, cell, "row %1 of page %2", rowOf(pageAndRow), pageOf(pageAndRow));
    const Pages::StoredRow row = m_pages.row(page, rowOf(pageAndRow));
    if (row.deleted || row.elsewhere)
        m_pages.refuse(Rule::LongValueRowLive, cell, "row %1 of page %2", rowOf(pageAndRow), pageOf(pageAndRow));
    // claim() returns the first claimant, so the same cell passes again when it is read after
    // being claimed, while a second cell naming the row is refused.
    if (m_claims.claim(pageOf(pageAndRow), rowOf(pageAndRow), row.rowsOnPage, cell) != cell)
        m_pages.refuse(Rule::LongValueOwner, cell, "row %1 of page %2, claimed before by another cell",
                       rowOf(pageAndRow), pageOf(pageAndRow));
    if (m_pages.observer()) [[unlikely]] {
        m_pages.report(ReadField::PageOwner, page.data() + DataPage::Owner, 4);
        m_pages.report(ReadField::LongValue, row.bytes.data(), row.bytes.size());
    }
    return row.bytes;
}

const char *LongValueClaims::claim(quint32 page, int row, int rowsOnPage, const char *cell)
{
    // The index grows to cover the highest page claimed, with new entries 0 for pages that have
    // none.
    if (page >= m_pageSlots.size())
        m_pageSlots.resize(std::size_t(page) + 1);
    quint32 &first = m_pageSlots[page];
    // On a page's first claim, its rowsOnPage slots are appended to m_cells, and their start + 1
    // is stored. With 4 slots already taken, a 3-row page gets the value 5 and the slots 4 to 6.
    if (first == 0) {
        first = quint32(m_cells.size()) + 1;
        m_cells.resize(m_cells.size() + std::size_t(rowsOnPage));
    }
    // The slot is at the page's start plus the row, which stays within the page's run only while
    // row is below the rowsOnPage given at its first claim.
    const char *&claimed = m_cells[first - 1 + quint32(row)];
    // A later cell never replaces the first claimant.
    if (!claimed)
        claimed = cell;
    return claimed;
}

// A page's slots end where those of the page claimed next start.
std::vector<quint32> LongValueClaims::claimed() const
{
    std::vector<std::pair<std::size_t, quint32>> starts; // first slot, page
    for (quint32 page = 0; page < m_pageSlots.size(); ++page)
        if (m_pageSlots[page] != 0)
            starts.emplace_back(m_pageSlots[page] - 1, page);
    // Runs were appended in the order pages were first claimed, so sorting by first slot puts them
    // back in m_cells order.
    std::sort(starts.begin(), starts.end());
    std::vector<quint32> rows;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto [first, page] = starts[i];
        // A run ends where the next begins: with starts 0 and 4, the first page covers slots 0 to
        // 3, and the last page runs to the end of m_cells.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : m_cells.size();
        for (std::size_t slot = first; slot < end; ++slot)
            if (m_cells[slot])
                rows.push_back(pageAndRow(page, quint32(slot - first)));
    }
    return rows;
}

void LongValueClaims::clear()
{
    // The page index keeps its size, zeroed so every page counts as unclaimed, and m_cells is
    // emptied so the next claims start again at slot 0.
    std::fill(m_pageSlots.begin(), m_pageSlots.end(), 0);
    m_cells.clear();
}

} // namespace jet::read
