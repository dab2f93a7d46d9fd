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

bool isLong(ColumnType type)
{
    return type == ColumnType::Text || type == ColumnType::Memo || type == ColumnType::Ole;
}

// A fixed-size type takes its own size; Yes/No none, its value being its bit
// of the null mask; fixed binary (and what the reader doesn't know) the
// length the column states.
int fixedBytes(const JetColumn &column)
{
    if (column.type == ColumnType::Boolean)
        return 0;
    const int size = fixedSize(column.type);
    return size > 0 ? size : column.length;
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
    // The count of variable columns is the most the table ever had: columns
    // deleted or changed since leave it higher than the live ones, even
    // higher than all columns.
    if (columnCount == 0 || columnCount > DefinitionPage::MostColumns || realIndexes > quint32(definition.size()))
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
        column.fixedBytes = column.fixed ? fixedBytes(column) : 0;
        // A deleted variable column keeps its place in the rows' offsets, so
        // a column's place may lie past the count of those left. Text, memos
        // and OLE objects vary in length: none of them is kept in the fixed
        // part of a row.
        if (column.number >= DefinitionPage::MostColumns || (column.fixed && isLong(column.type)))
            pages.refuse();
        table.columns.append(column);
    }
    for (JetColumn &column : table.columns) {
        const QByteArrayView size = cursor.take(format.columnNameLengthSize);
        const int length = format.columnNameLengthSize == 1 ? bytes::u8(size, 0) : bytes::u16(size, 0);
        std::optional<QString> name = text::decode(format.version, cursor.take(length), codePage);
        if (!name)
            pages.refuse();
        column.name = *std::move(name);
    }
    std::stable_sort(table.columns.begin(), table.columns.end(),
                     [](const JetColumn &a, const JetColumn &b) { return a.number < b.number; });
    return table;
}
