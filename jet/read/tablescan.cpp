/*
 * Scans one table's live rows, in the order of its usage map's pages and then of the rows on each
 * page. The page list is read once, at construction. next() loads each listed page as it is
 * reached and checks that the page belongs to the table. It skips deleted rows and follows moved
 * rows to where they live. Each row is split into m_cells and the cells are checked. rewind()
 * resets the position, the moved-row record and the memo reader, so a later pass reads the same
 * rows again.
 */
#include "jet/read/tablescan.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/read/readerror.h"
#include "jet/read/usagemap.h"

#include <utility>

namespace jet::read {

// The definition is read, and refused if damaged, before any other part of the scan is built.
TableScan::TableScan(const Pages &pages, quint32 definitionPage, int codePage)
    : TableScan(pages, TableDefinition::read(pages, definitionPage, codePage))
{
}

namespace {

std::vector<quint32> dataPages(const Pages &pages, const TableDefinition &definition)
{
    // usageMap packs a page and a row number; the map must be a live row and not a pointer
    // elsewhere.
    const Pages::StoredRow map = pages.row(definition.usageMap);
    if (map.deleted || map.elsewhere)
        pages.refuseOnPage(Rule::UsageMapLive, definition.page, -1,
                           "row %1 of page %2 is %3", rowOf(definition.usageMap), pageOf(definition.usageMap),
                           map.deleted ? "deleted" : "kept elsewhere");
    if (pages.observer())
        pages.report(ReadField::UsageMapRow, map.bytes.data(), map.bytes.size(), definition.page);
    return usageMapPages(pages, map.bytes);
}

} // namespace

TableScan::TableScan(const Pages &pages, TableDefinition definition)
    : m_pages(pages),
      m_definition(std::move(definition)),
      m_splitter(pages, m_definition),
      m_memos(pages),
      m_cellRules(pages, m_definition, m_memos),
      m_dataPages(dataPages(pages, m_definition))
{
}

void TableScan::rewind()
{
    // m_page is cleared together with m_rowsOnPage set to 0, so the next call loads a page first.
    m_nextPage = 0;
    m_page = {};
    m_rowsOnPage = 0;
    m_nextRow = 0;
    m_rowsRead = 0;
    // Without clearing this, every moved row met again in a new pass would be refused as named
    // twice.
    m_movedRowsRead.clear();
    m_memos.startAgain();
}

bool TableScan::next()
{
    try {
        // A refusal passes through with the position of the row being read. m_rowsRead already
        // counts that row, so the first live row is 1.
        return nextRow();
    } catch (ReadError &error) {
        // A refusal of a page before any of its rows is about no row.
        if (m_onRow)
            error.countRow(m_rowsRead);
        throw;
    }
}

bool TableScan::nextRow()
{
    // Until a row is taken, a failure comes from loading a page and is reported without a row.
    m_onRow = false;
    for (;;) {
        // A loop, not a test, so that pages holding no rows are passed over.
        while (m_nextRow >= m_rowsOnPage) {
            if (m_nextPage >= m_dataPages.size())
                return false;
            m_page = dataPage(m_dataPages[m_nextPage++]);
            m_rowsOnPage = m_pages.rowCount(m_page);
            m_nextRow = 0;
        }
        // The row index advances before the row is split, so each call moves past the row it
        // reads.
        const Pages::StoredRow row = m_pages.row(m_page, m_nextRow++, m_rowsOnPage);
        if (row.deleted)
            continue;
        // Only live rows are counted; deleted ones are skipped without counting.
        ++m_rowsRead;
        m_onRow = true;
        // A moved row's cells come from its new place; the pointer row itself is never split.
        m_splitter.split(row.elsewhere ? rowWhereItLives(row) : row.bytes, m_cells);
        m_cellRules.check(m_cells);
        return true;
    }
}

QByteArrayView TableScan::dataPage(quint32 number) const
{
    const QByteArrayView page = m_pages.page(number, PageType::Data);
    if (m_pages.observer()) [[unlikely]]
        m_pages.report(ReadField::PageOwner, page.data() + DataPage::Owner, 4, m_definition.page);
    // A data page named by the usage map must record this table's definition page as its owner.
    if (bytes::u32(page, DataPage::Owner) != m_definition.page)
        m_pages.refuse(Rule::DataPageOwner, page.data() + DataPage::Owner,
                       "page %1 belongs to page %2", number, bytes::u32(page, DataPage::Owner));
    return page;
}

// A row that grew past its page's room keeps only the page and row it moved
// to; there it is marked deleted, so that a scan meets it once, from here.
// A pointer to a live row, or to a row another pointer has led to, would
// read one row twice.
QByteArrayView TableScan::rowWhereItLives(const Pages::StoredRow &row)
{
    // The pointer's four bytes must be present before they are read as page and row.
    if (row.bytes.size() < PointerSize)
        m_pages.refuse(Rule::MovedRow, row.bytes.data(), "%1 bytes", row.bytes.size());
    const quint32 pointer = bytes::u32(row.bytes, 0);
    const Pages::StoredRow moved = m_pages.row(dataPage(pageOf(pointer)), rowOf(pointer));
    // The set's insert fails for a pointer already followed in this pass, so a second row naming
    // the same target is refused.
    if (!moved.deleted || moved.elsewhere || !m_movedRowsRead.insert(pointer).second)
        m_pages.refuse(Rule::MovedRow, row.bytes.data(),
                       "row %1 of page %2 %3", rowOf(pointer), pageOf(pointer), !moved.deleted ? "is live"
                                : moved.elsewhere ? "is kept elsewhere too"
                                                  : "is named twice");
    return moved.bytes;
}

} // namespace jet::read
