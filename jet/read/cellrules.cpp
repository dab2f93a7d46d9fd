#include "jet/read/cellrules.h"

#include "jet/format/text.h"

namespace jet::read {

CellRules::CellRules(const Pages &pages, const TableDefinition &table, MemoReader &memos)
    : m_pages(pages), m_table(table), m_memos(memos)
{
}

void CellRules::check(const std::vector<Cell> &cells)
{
    const int bytesPerCharacter = m_pages.format().bytesPerCharacter;
    m_memos.startRow();
    for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
        const ColumnDefinition &column = m_table.columns[i];
        const Cell &cell = cells[std::size_t(i)];
        if (cell.isNull || column.inMaskOnly())
            continue;
        const qsizetype size = cell.bytes.size();
        switch (column.type) {
        case ColumnType::Text:
            checkText(cell.bytes, column.length / bytesPerCharacter);
            break;
        case ColumnType::Memo:
            checkMemo(cell.bytes);
            break;
        case ColumnType::Ole:
            m_memos.claim(cell.bytes);
            break;
        case ColumnType::Binary:
        case ColumnType::UnnamedBinary:
        case ColumnType::AccessObjectData:
            if (size > column.length)
                m_pages.refuse();
            break;
        default: // the numbers: a fixed one has its size already
            if (size < fixedSize(column.type))
                m_pages.refuse();
            break;
        }
    }
}

void CellRules::checkText(QByteArrayView stored, int mostCharacters) const
{
    const std::optional<qsizetype> characters = text::characters(m_pages.format().version, stored);
    if (!characters || *characters > mostCharacters)
        m_pages.refuse();
}

// Jet 4 text of a memo: plain, it must end with a whole character, and
// compressed, be read whole to be counted. Any byte is a Jet 3 character.
void CellRules::checkMemo(QByteArrayView cell)
{
    const MemoReader::Extent extent = m_memos.claim(cell);
    if (m_pages.format().version == Version::Jet3)
        return;
    if (text::isCompressed(extent.first())) {
        if (!text::jet4Characters(m_memos.read(cell)))
            m_pages.refuse();
    } else if (extent.length % 2 != 0) {
        m_pages.refuse();
    }
}

} // namespace jet::read
