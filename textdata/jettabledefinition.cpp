/*
 * Reads a table's definition, from its definition page and any pages it continues on, into a
 * JetTableDefinition: the row count, the count of variable columns, the usage map and one
 * JetColumn per column with its name. definitionBytes gathers the bytes, and a Cursor walks them
 * in order: past the real-index entries, through the column entries, then through the names. Every
 * read that would run past the end goes through JetPages::refuse. The columns come out ordered by
 * their number in the row.
 */
#include "textdata/jettabledefinition.h"

#include "textdata/jettext.h"

#include <QByteArray>
#include <QSet>
#include <algorithm>

namespace {

// A definition page: type, 1, 2 bytes, the next page it continues on; a
// page it continues on adds its bytes from offset 8.
constexpr int NextPageOffset = 4;
constexpr int ContinuationStart = 8;
// Bit of a column entry's flags byte that marks a fixed-length column.
constexpr quint8 FixedFlag = 0x01;
// No table of either version has more columns than this.
constexpr int MostColumns = 256;

// The definition, read in order, every read checked against its end.
class Cursor {
public:
    Cursor(const JetPages &pages, QByteArrayView bytes, qsizetype at) : m_pages(pages), m_bytes(bytes), m_at(at) {}

    // Returns the next `size` bytes and moves past them; a negative size, or one running past the
    // end, is refused, and a size of 0 yields an empty view.
    QByteArrayView take(qsizetype size)
    {
        if (size < 0 || m_at + size > m_bytes.size())
            m_pages.refuse();
        const QByteArrayView taken = m_bytes.sliced(m_at, size);
        m_at += size;
        return taken;
    }
    void skip(qsizetype size) { take(size); }

private:
    const JetPages &m_pages;
    QByteArrayView m_bytes;
    qsizetype m_at;
};

// The definition's bytes: one page, or joined from the pages it runs over.
QByteArray definitionBytes(const JetPages &pages, quint32 first)
{
    QByteArrayView page = pages.page(first, JetPages::DefinitionPage);
    quint32 next = JetBytes::u32(page, NextPageOffset);
    // A definition on a single page is wrapped without a copy, so the result is only valid while
    // the file's bytes are.
    if (next == 0)
        return QByteArray::fromRawData(page.data(), page.size());
    QByteArray bytes = page.toByteArray();
    // Each page visited is remembered, since a chain that led back to one of them would otherwise
    // loop for ever.
    QSet<quint32> seen{first};
    while (next != 0) {
        if (seen.contains(next))
            pages.refuse();
        seen.insert(next);
        page = pages.page(next, JetPages::DefinitionPage);
        bytes.append(page.sliced(ContinuationStart));
        next = JetBytes::u32(page, NextPageOffset);
    }
    return bytes;
}

QString columnName(const JetFormat &format, QByteArrayView stored, int codePage)
{
    return format.version == JetFormat::Version::Jet3 ? JetText::decodeJet3(stored, codePage)
                                                      : JetText::decodeJet4(stored);
}

} // namespace

JetTableDefinition JetTableDefinition::read(const JetPages &pages, quint32 page, int codePage)
{
    const JetFormat &format = pages.format();
    const QByteArray bytes = definitionBytes(pages, page);
    if (bytes.size() < format.definitionColumnsStart)
        pages.refuse();

    JetTableDefinition table;
    table.page = page;
    table.rowCount = JetBytes::u32(bytes, format.definitionRowCount);
    table.variableColumns = JetBytes::u16(bytes, format.definitionVariableColumns);
    const int columnCount = JetBytes::u16(bytes, format.definitionColumnCount);
    const quint32 realIndexes = JetBytes::u32(bytes, format.definitionRealIndexCount);
    table.usageMap = JetBytes::u32(bytes, format.definitionUsageMap);
    // These bounds keep the loops below finite and the skip below from overflowing: at most 256
    // columns, no more variable columns than columns, and no more index entries than the
    // definition has bytes.
    if (columnCount == 0 || columnCount > MostColumns || table.variableColumns > columnCount
        || realIndexes > quint32(bytes.size()))
        pages.refuse();

    Cursor cursor(pages, bytes, format.definitionColumnsStart);
    // Each real index has an entry ahead of the column entries; none of them is read.
    cursor.skip(qsizetype(realIndexes) * format.realIndexEntrySize);
    table.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        const QByteArrayView entry = cursor.take(format.columnEntrySize);
        JetColumn column;
        column.type = JetBytes::u8(entry, 0);
        column.number = JetBytes::u16(entry, format.columnNumber);
        column.variableIndex = JetBytes::u16(entry, format.columnVariableIndex);
        column.fixed = JetBytes::u8(entry, format.columnFlags) & FixedFlag;
        column.fixedOffset = JetBytes::u16(entry, format.columnFixedOffset);
        column.length = JetBytes::u16(entry, format.columnLength);
        column.scale = JetBytes::u8(entry, format.columnScale);
        // A deleted variable column keeps its place in the rows' offsets, so
        // a column's place may lie past the count of those left.
        if (column.number >= MostColumns)
            pages.refuse();
        table.columns.append(column);
    }
    for (JetColumn &column : table.columns) {
        // The names follow all the column entries, in the same order; each is a length of one or
        // two bytes, as the format says, then that many stored bytes.
        const QByteArrayView size = cursor.take(format.columnNameLengthSize);
        const int length = format.columnNameLengthSize == 1 ? JetBytes::u8(size, 0) : JetBytes::u16(size, 0);
        column.name = columnName(format, cursor.take(length), codePage);
    }
    // A stable sort, so entries with the same number keep the order they were defined in.
    std::stable_sort(table.columns.begin(), table.columns.end(),
                     [](const JetColumn &a, const JetColumn &b) { return a.number < b.number; });
    return table;
}
