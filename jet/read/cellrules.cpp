/*
 * Checks each cell of a row against its column before any value is read. check() calls startRow()
 * on the memo reader, then walks the table's columns in order and picks a check by type. Text is
 * counted against the column's character limit. Memos and OLE cells are claimed from the
 * MemoReader. Byte cells are bounded by their declared length, and number cells must be at least
 * their type's fixed size. A cell that breaks a rule goes to Pages::refuse with the rule, where
 * the cell's bytes lie and what was found.
 */
#include "jet/read/cellrules.h"

#include "jet/format/text.h"
#include "jet/read/readerror.h"

namespace jet::read {

// Only references are kept, so the pages, definition and memo reader must outlive this object.
CellRules::CellRules(const Pages &pages, const TableDefinition &table, MemoReader &memos)
    : m_pages(pages), m_table(table), m_memos(memos)
{
}

void CellRules::check(const std::vector<Cell> &cells)
{
    // A Text column states its length in bytes, so it is divided to get a character limit: 510
    // bytes at 2 bytes per character allows 255 characters.
    const int bytesPerCharacter = m_pages.format().bytesPerCharacter;
    // This runs before any claim in the row, so every claim of this row follows it.
    m_memos.startRow();
    for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
        const ColumnDefinition &column = m_table.columns[i];
        // Cells are indexed by column index, so `cells` must hold at least one cell per column of
        // the table.
        const Cell &cell = cells[std::size_t(i)];
        // Null cells, and columns for which inMaskOnly() holds, are skipped with nothing checked.
        if (cell.isNull || column.inMaskOnly())
            continue;
        const qsizetype size = cell.bytes.size();
        switch (column.type) {
        case ColumnType::Text:
            checkText(column, cell.bytes, column.length / bytesPerCharacter);
            break;
        case ColumnType::Memo:
            checkMemo(column, cell.bytes);
            break;
        case ColumnType::Ole:
            // An OLE cell is only claimed; its bytes are not counted as text.
            m_memos.claim(cell.bytes);
            break;
        case ColumnType::Binary:
        case ColumnType::UnnamedBinary:
        case ColumnType::AccessObjectData:
            // Only an upper bound applies here, so a shorter byte cell passes.
            if (size > column.length)
                m_pages.refuse(Rule::BinaryCell, cell.bytes.data(),
                               "%1 holds %2 bytes, of at most %3", column.name, size, column.length);
            break;
        default: // the numbers: a fixed one has its size already
            // A number shorter than its type's size is refused, while a longer one passes.
            if (size < fixedSize(column.type))
                m_pages.refuse(Rule::NumberCell, cell.bytes.data(),
                               "%1 holds %2 bytes, of %3", column.name, size, fixedSize(column.type));
            break;
        }
    }
}

void CellRules::checkText(const ColumnDefinition &column, QByteArrayView stored, int mostCharacters) const
{
    const std::optional<qsizetype> characters = text::characters(m_pages.format().version, stored);
    if (!characters)
        m_pages.refuse(Rule::TextCell, stored.data(),
                       "%1 breaks off within a character", column.name);
    if (*characters > mostCharacters)
        m_pages.refuse(Rule::TextCell, stored.data(),
                       "%1 holds %2 characters, of at most %3", column.name, *characters, mostCharacters);
}

// Jet 4 text of a memo: plain, it must end with a whole character, and
// compressed, be read whole to be counted. Any byte is a Jet 3 character.
void CellRules::checkMemo(const ColumnDefinition &column, QByteArrayView cell)
{
    // The claim comes before the Jet 3 return, so Jet 3 memos still take their long-value rows.
    const MemoReader::Extent extent = m_memos.claim(cell);
    if (m_pages.format().version == Version::Jet3)
        return;
    // text::isCompressed() on the extent's first() picks the case. Compressed text is read and
    // counted; plain text must be of even length, so a 7-byte memo is refused.
    const bool whole = text::isCompressed(extent.first()) ? text::jet4Characters(m_memos.read(cell)).has_value()
                                                          : extent.length % 2 == 0;
    if (!whole)
        m_pages.refuse(Rule::MemoText, cell.data(),
                       "%1, of %2 bytes", column.name, extent.length);
}

} // namespace jet::read
