#include "jet/read/tabledefinition.h"

#include "jet/format/bytes.h"
#include "jet/format/text.h"

#include <QByteArray>
#include <QSet>
#include <algorithm>

using namespace jet;

namespace {

// The definition, read in order, every read checked against its end.
class Cursor {
public:
    Cursor(const JetPages &pages, QByteArrayView bytes, qsizetype at) : m_pages(pages), m_bytes(bytes), m_at(at) {}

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
    QByteArrayView page = pages.page(first, PageType::TableDefinition);
    quint32 next = bytes::u32(page, DefinitionPage::NextPage);
    if (next == 0)
        return QByteArray::fromRawData(page.data(), page.size());
    QByteArray joined = page.toByteArray();
    QSet<quint32> seen{first};
    while (next != 0) {
        if (seen.contains(next))
            pages.refuse();
        seen.insert(next);
        page = pages.page(next, PageType::TableDefinition);
        joined.append(page.sliced(DefinitionPage::ContinuationStart));
        next = bytes::u32(page, DefinitionPage::NextPage);
    }
    return joined;
}

} // namespace

JetTableDefinition JetTableDefinition::read(const JetPages &pages, quint32 page, int codePage)
{
    const Format &format = pages.format();
    const TableDefinitionLayout &at = format.table;
    const QByteArray definition = definitionBytes(pages, page);
    if (definition.size() < at.realIndexes)
        pages.refuse();

    JetTableDefinition table;
    table.page = page;
    table.rowCount = bytes::u32(definition, at.rowCount);
    table.variableColumns = bytes::u16(definition, at.variableColumns);
    const int columnCount = bytes::u16(definition, at.columnCount);
    const quint32 realIndexes = bytes::u32(definition, at.realIndexCount);
    table.usageMap = bytes::u32(definition, at.usageMap);
    if (columnCount == 0 || columnCount > DefinitionPage::MostColumns || table.variableColumns > columnCount
        || realIndexes > quint32(definition.size()))
        pages.refuse();

    Cursor cursor(pages, definition, at.realIndexes);
    cursor.skip(qsizetype(realIndexes) * at.realIndexEntrySize);
    table.columns.reserve(columnCount);
    const ColumnEntryLayout &field = format.column;
    for (int i = 0; i < columnCount; ++i) {
        const QByteArrayView entry = cursor.take(field.size);
        JetColumn column;
        column.type = ColumnType(bytes::u8(entry, 0));
        column.number = bytes::u16(entry, field.number);
        column.variableIndex = bytes::u16(entry, field.variableIndex);
        column.fixed = bytes::u8(entry, field.flags) & ColumnFlag::Fixed;
        column.fixedOffset = bytes::u16(entry, field.fixedOffset);
        column.length = bytes::u16(entry, field.length);
        column.scale = bytes::u8(entry, field.scale);
        // A deleted variable column keeps its place in the rows' offsets, so
        // a column's place may lie past the count of those left.
        if (column.number >= DefinitionPage::MostColumns)
            pages.refuse();
        table.columns.append(column);
    }
    for (JetColumn &column : table.columns) {
        const QByteArrayView size = cursor.take(format.columnNameLengthSize);
        const int length = format.columnNameLengthSize == 1 ? bytes::u8(size, 0) : bytes::u16(size, 0);
        column.name = text::decode(format.version, cursor.take(length), codePage);
    }
    std::stable_sort(table.columns.begin(), table.columns.end(),
                     [](const JetColumn &a, const JetColumn &b) { return a.number < b.number; });
    return table;
}
