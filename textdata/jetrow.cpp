#include "textdata/jetrow.h"

JetRowSplitter::JetRowSplitter(const JetPages &pages, const JetTableDefinition &table)
    : m_pages(pages), m_table(table)
{
}

void JetRowSplitter::split(QByteArrayView row, std::vector<JetCell> &cells)
{
    const int countSize = m_pages.format().rowNumberSize;
    const bool jet3 = countSize == 1;
    if (row.size() < countSize)
        m_pages.refuse();
    const int columns = jet3 ? JetBytes::u8(row, 0) : JetBytes::u16(row, 0);
    const qsizetype maskSize = (columns + 7) / 8;
    if (countSize + maskSize > row.size())
        m_pages.refuse();
    const QByteArrayView mask = row.sliced(row.size() - maskSize);
    qsizetype dataEnd = row.size() - maskSize;

    int variables = 0;
    qsizetype fixedEnd = dataEnd;
    if (m_table.variableColumns > 0) {
        // The count of variable columns is as wide as the count of columns.
        if (dataEnd - countSize < countSize)
            m_pages.refuse();
        variables = jet3 ? JetBytes::u8(row, dataEnd - 1) : JetBytes::u16(row, dataEnd - 2);
        dataEnd = jet3 ? readJet3Offsets(row, dataEnd, variables) : readJet4Offsets(row, dataEnd, variables);
        if (m_offsets[0] < countSize || m_offsets[std::size_t(variables)] > dataEnd)
            m_pages.refuse();
        for (int i = 0; i < variables; ++i)
            if (m_offsets[std::size_t(i)] > m_offsets[std::size_t(i) + 1])
                m_pages.refuse();
        fixedEnd = m_offsets[0];
    }

    cells.resize(std::size_t(m_table.columns.size()));
    for (qsizetype i = 0; i < m_table.columns.size(); ++i) {
        const JetColumn &column = m_table.columns[i];
        JetCell &cell = cells[std::size_t(i)];
        cell = JetCell{};
        if (column.number >= columns)
            continue;
        const qsizetype maskByte = column.number / 8;
        cell.isNull = maskByte >= maskSize || !(quint8(mask[maskByte]) & (1 << (column.number % 8)));
        if (column.fixed) {
            const qsizetype start = countSize + column.fixedOffset;
            if (start + column.length > fixedEnd)
                m_pages.refuse();
            if (!cell.isNull)
                cell.bytes = row.sliced(start, column.length);
        } else if (column.variableIndex < variables) {
            const int start = m_offsets[std::size_t(column.variableIndex)];
            if (!cell.isNull)
                cell.bytes = row.sliced(start, m_offsets[std::size_t(column.variableIndex) + 1] - start);
        } else {
            cell.isNull = true;
        }
    }
}

// Jet 4, read from the end: the count, the start of each column from the
// first on, the end of the data.
qsizetype JetRowSplitter::readJet4Offsets(QByteArrayView row, qsizetype dataEnd, int count)
{
    const qsizetype tableStart = dataEnd - 4 - 2 * qsizetype(count);
    if (tableStart < m_pages.format().rowNumberSize)
        m_pages.refuse();
    m_offsets.resize(std::size_t(count) + 1);
    for (int i = 0; i <= count; ++i)
        m_offsets[std::size_t(i)] = JetBytes::u16(row, dataEnd - 4 - 2 * i);
    return tableStart;
}

// Jet 3 keeps the low byte of each offset. Before the count lies a jump
// table: for each further 256 bytes of the row, the first offset past them.
// The row's length decides how many entries it has, one of them possibly a
// dummy the data doesn't need.
qsizetype JetRowSplitter::readJet3Offsets(QByteArrayView row, qsizetype dataEnd, int count)
{
    int jumps = int((row.size() - 1) / 256);
    const qsizetype lastOffset = dataEnd - jumps - 2; // the first column's start
    const qsizetype tableStart = lastOffset - count;
    if (tableStart < m_pages.format().rowNumberSize)
        m_pages.refuse();
    if (lastOffset - count < qsizetype(jumps) * 256)
        --jumps;
    m_offsets.resize(std::size_t(count) + 1);
    int jumpsUsed = 0;
    for (int i = 0; i <= count; ++i) {
        while (jumpsUsed < jumps && i == JetBytes::u8(row, dataEnd - 2 - jumpsUsed))
            ++jumpsUsed;
        m_offsets[std::size_t(i)] = JetBytes::u8(row, lastOffset - i) + jumpsUsed * 256;
    }
    return tableStart;
}
