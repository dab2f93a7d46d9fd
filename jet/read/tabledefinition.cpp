#include "jet/read/tabledefinition.h"

#include "jet/format/bytes.h"
#include "jet/format/text.h"
#include "jet/read/definitionrules.h"

#include <QByteArray>
#include <QSet>
#include <algorithm>

namespace jet::read {

namespace {

// The definition, read in order, every read checked against its end.
class Cursor {
public:
    Cursor(const Pages &pages, QByteArrayView bytes, qsizetype at) : m_pages(pages), m_bytes(bytes), m_at(at) {}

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
    const Pages &m_pages;
    QByteArrayView m_bytes;
    qsizetype m_at;
};

// The definition's bytes: one page, or joined from the pages it runs over.
QByteArray definitionBytes(const Pages &pages, quint32 first)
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

// Text and the kinds of bytes are as long as their column states.
bool boundedByLength(ColumnType type)
{
    return type == ColumnType::Text || type == ColumnType::Binary || type == ColumnType::UnnamedBinary
        || type == ColumnType::AccessObjectData;
}

// A column entry, with only what its type and place in a row make it use:
// Access leaves the fixed offset of a variable column and the variable
// place of a fixed one as they happen to be, and the same bytes hold a text
// column's sort order and a Numeric one's scale.
ColumnDefinition column(QByteArrayView entry, const ColumnEntryLayout &field)
{
    ColumnDefinition column;
    column.type = ColumnType(bytes::u8(entry, 0));
    column.number = bytes::u16(entry, field.number);
    column.fixed = !column.inMaskOnly() && (bytes::u8(entry, field.flags) & ColumnFlag::Fixed);
    if (column.fixed || boundedByLength(column.type))
        column.length = bytes::u16(entry, field.length);
    if (column.type == ColumnType::Numeric)
        column.scale = bytes::u8(entry, field.scale);
    if (column.fixed) {
        column.fixedOffset = bytes::u16(entry, field.fixedOffset);
        const int size = fixedSize(column.type);
        column.fixedBytes = size > 0 ? size : column.length;
    } else if (column.variable()) {
        column.variableIndex = bytes::u16(entry, field.variableIndex);
    }
    return column;
}

} // namespace

TableDefinition TableDefinition::read(const Pages &pages, quint32 page, int codePage)
{
    const Format &format = pages.format();
    const TableDefinitionLayout &at = format.table;
    const QByteArray definition = definitionBytes(pages, page);
    if (definition.size() < at.realIndexes)
        pages.refuse();

    TableDefinition table;
    table.page = page;
    table.maxColumns = bytes::u16(definition, at.maxColumns);
    table.variableColumns = bytes::u16(definition, at.variableColumns);
    const int columnCount = bytes::u16(definition, at.columnCount);
    const quint32 realIndexes = bytes::u32(definition, at.realIndexCount);
    table.usageMap = bytes::u32(definition, at.usageMap);
    table.freeMap = bytes::u32(definition, at.freeMap);
    if (columnCount == 0 || columnCount > DefinitionPage::MostColumns || realIndexes > quint32(definition.size()))
        pages.refuse();

    Cursor cursor(pages, definition, at.realIndexes);
    cursor.skip(qsizetype(realIndexes) * at.realIndexEntrySize);
    table.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        table.columns.append(column(cursor.take(format.column.size), format.column));
    for (ColumnDefinition &column : table.columns) {
        const QByteArrayView size = cursor.take(format.columnNameLengthSize);
        const int length = format.columnNameLengthSize == 1 ? bytes::u8(size, 0) : bytes::u16(size, 0);
        std::optional<QString> name = text::decode(format.version, cursor.take(length), codePage);
        if (!name)
            pages.refuse();
        column.name = *std::move(name);
    }
    std::stable_sort(table.columns.begin(), table.columns.end(),
                     [](const ColumnDefinition &a, const ColumnDefinition &b) { return a.number < b.number; });
    checkDefinition(pages, table);
    return table;
}

} // namespace jet::read
