/*
 * Splits one stored row into one cell per column of its table. Each cell is a view into the row's
 * own bytes. The constructor finds the lowest number of any variable column. split() then reads
 * the column count at the row's start and the null mask at its end. Where the row covers a
 * variable column, it also reads the variable offsets just before the mask. Only after that does
 * it slice out each column's bytes. m_offsets is scratch, refilled on each call. report() runs
 * only when the pages have an observer.
 */
#include "jet/read/row.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"
#include "jet/format/nullmask.h"
#include "jet/format/rowoffsets.h"

#include <limits>

namespace jet::read {

RowSplitter::RowSplitter(const Pages &pages, const TableDefinition &table)
    : m_pages(pages), m_table(table)
{
    // m_firstVariableNumber stays at the int maximum when the table has no variable column, so the
    // check on the row's count before reading offsets is then never true.
    for (const ColumnDefinition &column : table.columns)
        if (column.variable())
            m_firstVariableNumber = std::min(m_firstVariableNumber, column.number);
}

void RowSplitter::split(QByteArrayView row, std::vector<Cell> &cells)
{
    const int countSize = m_pages.format().rowNumberSize;
    // Only Jet 3 has a one-byte column count; a wider count is read as two bytes.
    const bool jet3 = countSize == 1;
    if (row.size() < countSize)
        m_pages.refuse(Rule::RowCounts, row.data(), "a row of %1 bytes", row.size());
    // A table has a column at least whenever a row is written, and a row
    // never more than its table has had.
    const int columns = jet3 ? bytes::u8(row, 0) : bytes::u16(row, 0);
    // The mask is sized from the row's own count, not the table's, so an older, shorter row has a
    // shorter mask.
    const auto maskSize = qsizetype(nullmask::size(std::size_t(columns)));
    if (columns == 0 || countSize + maskSize > row.size())
        m_pages.refuse(Rule::RowCounts, row.data(),
                       "%1 columns in a row of %2 bytes", columns, row.size());
    if (columns > m_table.maxColumns)
        m_pages.refuse(Rule::RowColumnsWithinDefinition, row.data(),
                       "%1 columns, of at most %2", columns, m_table.maxColumns);
    // The mask is the last maskSize bytes; everything before it is count, fixed part and variable
    // part.
    const QByteArrayView mask = row.sliced(row.size() - maskSize);
    qsizetype dataEnd = row.size() - maskSize;

    // A row written while the table had no variable column has no
    // variable part: neither offsets nor their count.
    int variables = 0;
    qsizetype fixedEnd = dataEnd;
    qsizetype variablePart = dataEnd; // its offsets and their count
    // A row holds offsets only when its count reaches past the lowest variable column number. For
    // example, with the first variable column numbered 3, a row counting 3 columns covers columns
    // 0 to 2 and has no variable part.
    if (m_table.variableColumns > 0 && columns > m_firstVariableNumber) {
        // On success, m_offsets holds the row's offsets and the returned position is where they
        // begin, which then ends the row's data.
        const std::optional<qsizetype> offsetsStart = rowoffsets::read(m_pages.format(), row, dataEnd, m_offsets);
        if (!offsetsStart)
            m_pages.refuse(Rule::VariableOffsets, row.data() + dataEnd - countSize,
                           "more offsets than the row holds");
        // There is one more offset than places, because place i runs from offset i to offset i +
        // 1.
        variables = int(m_offsets.size()) - 1;
        dataEnd = *offsetsStart;
        variablePart = *offsetsStart;
        // Values must start after the column count and end no later than where the offsets begin.
        if (m_offsets[0] < countSize || m_offsets[std::size_t(variables)] > dataEnd)
            m_pages.refuse(Rule::VariableOffsets, row.data() + dataEnd,
                           "data from %1 to %2, offsets from %3", m_offsets[0], m_offsets[std::size_t(variables)],
                           dataEnd);
        // Offsets may be equal, giving an empty value, but never fall, so no slice has a negative
        // length.
        for (int i = 0; i < variables; ++i)
            if (m_offsets[std::size_t(i)] > m_offsets[std::size_t(i) + 1])
                m_pages.refuse(Rule::VariableOffsets, row.data() + dataEnd,
                               "offset %1 past the next", i);
        // Each variable place belongs to a column the count covers.
        if (variables > columns)
            m_pages.refuse(Rule::RowVariablesWithinCount, row.data(),
                           "%1 variable columns in a row of %2", variables, columns);
        // With a variable part, the fixed part ends where the first variable value begins; without
        // one, it runs up to the mask.
        fixedEnd = m_offsets[0];
    }

    cells.resize(std::size_t(m_table.columns.size()));
    for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
        const ColumnDefinition &column = m_table.columns[i];
        Cell &cell = cells[std::size_t(i)];
        // Resetting every cell keeps an earlier row's bytes from surviving in a reused vector.
        cell = Cell{};
        // Columns past the row's count stay Null, since a default Cell is Null with no bytes.
        if (column.number >= columns) {
            // A column added after the row was written has its place after
            // all of the row's.
            if (column.variable() && column.variableIndex < variables)
                m_pages.refuse(Rule::RowVariablesWithinCount, row.data(),
                               "%1 has a place in a row of %2 columns", column.name, columns);
            continue;
        }
        // A set bit means a value is present. A Yes/No column, being neither fixed nor variable,
        // gets no bytes here.
        cell.isNull = !nullmask::isSet(mask, column.number);
        if (column.fixed) {
            // The fixed offset counts from the end of the column count. For example, in Jet 4
            // (count of 2 bytes), a column at fixedOffset 4 with 8 bytes takes bytes 6 to 13, so
            // fixedEnd must be at least 14.
            const qsizetype start = countSize + column.fixedOffset;
            if (start + column.fixedBytes > fixedEnd)
                m_pages.refuse(Rule::FixedPart, row.data(),
                               "%1 up to byte %2 of a fixed part of %3", column.name, start + column.fixedBytes,
                               fixedEnd);
            // The column's room is checked even when it is Null, but a Null cell keeps empty
            // bytes.
            if (!cell.isNull)
                cell.bytes = row.sliced(start, column.fixedBytes);
        } else if (column.variable()) {
            // The row was written with the column: it has its place.
            if (column.variableIndex >= variables)
                m_pages.refuse(Rule::VariablePlace, row.data(),
                               "%1 at place %2 of %3", column.name, column.variableIndex, variables);
            // For example, offsets {10, 14, 14} give place 0 bytes 10 to 13, and give place 1
            // nothing.
            const int start = m_offsets[std::size_t(column.variableIndex)];
            if (!cell.isNull)
                cell.bytes = row.sliced(start, m_offsets[std::size_t(column.variableIndex) + 1] - start);
        }
    }
    if (m_pages.observer()) [[unlikely]]
        report(row, variablePart, maskSize, cells);
}

// Hands the observer the whole row, its count, each non-empty cell, the offsets with their count,
// and the mask, each as a range of the row.
void RowSplitter::report(QByteArrayView row, qsizetype variablePart, qsizetype maskSize,
                         const std::vector<Cell> &cells) const
{
    const quint32 table = m_table.page;
    m_pages.report(ReadField::Row, row.data(), row.size(), table);
    m_pages.report(ReadField::RowColumnCount, row.data(), m_pages.format().rowNumberSize, table);
    for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
        const Cell &cell = cells[std::size_t(i)];
        // Null, Yes/No and empty values have no bytes, so none of them is reported.
        if (!cell.bytes.isEmpty())
            m_pages.report(ReadField::Cell, cell.bytes.data(), cell.bytes.size(), table, &m_table.columns[i]);
    }
    const qsizetype maskStart = row.size() - maskSize;
    // A row without a variable part has variablePart equal to maskStart, so no offsets range is
    // reported.
    if (maskStart > variablePart)
        m_pages.report(ReadField::VariableOffsets, row.data() + variablePart, maskStart - variablePart, table);
    m_pages.report(ReadField::NullMask, row.data() + maskStart, maskSize, table);
}

} // namespace jet::read
