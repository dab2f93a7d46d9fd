#include "jet/read/tabledefinition.h"

#include "jet/format/bytes.h"
#include "jet/format/text.h"
#include "jet/read/definitionrules.h"
#include "jet/read/readerror.h"

#include <QByteArray>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace jet::read {

namespace {

// A definition's bytes: one page, or joined from the pages it runs over,
// up to the length it states; and where each of its bytes lies.
struct DefinitionBytes {
    QByteArray bytes;
    std::vector<quint32> chain; // the first page, then those it goes on to

    // The page and the byte on it of `offset` in `bytes`.
    std::pair<quint32, int> placeOf(qsizetype offset, int pageSize) const
    {
        if (offset < pageSize)
            return {chain.front(), int(offset)};
        const int perPage = pageSize - DefinitionPage::ContinuationStart;
        const qsizetype later = offset - pageSize;
        return {chain[std::size_t(later / perPage) + 1], int(DefinitionPage::ContinuationStart + later % perPage)};
    }

    // Tells the pages' observer of `size` bytes at `offset`, a piece on
    // each page they lie on.
    void report(const Pages &pages, ReadField field, qsizetype offset, qsizetype size,
                const ColumnDefinition *column = nullptr) const
    {
        const int pageSize = pages.format().pageSize;
        while (size > 0) {
            const auto [page, byte] = placeOf(offset, pageSize);
            const qsizetype piece = std::min<qsizetype>(size, pageSize - byte);
            pages.reportAt(field, qint64(page) * pageSize + byte, piece, chain.front(), column);
            offset += piece;
            size -= piece;
        }
    }
};

// A definition goes on to a next page while its stated length is not
// covered, and ends once it is.
DefinitionBytes definitionBytes(const Pages &pages, quint32 first)
{
    DefinitionBytes definition{{}, {first}};
    QByteArrayView page = pages.page(first, PageType::TableDefinition);
    const qint64 stated = bytes::u32(page, DefinitionPage::Length);
    quint32 next = bytes::u32(page, DefinitionPage::NextPage);
    qint64 covered = page.size();
    if (pages.observer()) {
        pages.report(ReadField::DefinitionLength, page.data() + DefinitionPage::Length, 4, first);
        pages.report(ReadField::NextPage, page.data() + DefinitionPage::NextPage, 4, first);
    }
    const auto chainBreaks = [&](const About &about) {
        pages.refuseOnPage(Rule::DefinitionChainLength, definition.chain.back(), DefinitionPage::NextPage, about);
    };
    if (next == 0) {
        if (stated > covered)
            chainBreaks(About("%1 bytes stated, %2 on its pages", stated, covered));
        definition.bytes = QByteArray::fromRawData(page.data(), stated);
        return definition;
    }
    definition.bytes = page.toByteArray();
    while (next != 0) {
        if (covered >= stated)
            chainBreaks(About("%1 bytes stated, %2 covered before page %3", stated, covered, next));
        if (std::find(definition.chain.begin(), definition.chain.end(), next) != definition.chain.end())
            pages.refuseOnPage(Rule::DefinitionChain, definition.chain.back(), DefinitionPage::NextPage,
                               About("back to page %1", next));
        page = pages.page(next, PageType::TableDefinition, page.data() + DefinitionPage::NextPage);
        definition.chain.push_back(next);
        definition.bytes.append(page.sliced(DefinitionPage::ContinuationStart));
        covered += page.size() - DefinitionPage::ContinuationStart;
        next = bytes::u32(page, DefinitionPage::NextPage);
        if (pages.observer())
            pages.report(ReadField::NextPage, page.data() + DefinitionPage::NextPage, 4, first);
    }
    if (stated > covered)
        chainBreaks(About("%1 bytes stated, %2 on its pages", stated, covered));
    definition.bytes.truncate(stated);
    return definition;
}

// The definition, read in order, every read checked against its end.
class Cursor {
public:
    Cursor(const Pages &pages, const DefinitionBytes &definition, qsizetype at)
        : m_pages(pages), m_definition(definition), m_at(at)
    {
    }

    QByteArrayView take(qsizetype size, const char *what)
    {
        if (size < 0 || m_at + size > m_definition.bytes.size())
            refuse(Rule::DefinitionEntries,
                   About("%1 past its %2 bytes", QLatin1StringView(what), m_definition.bytes.size()));
        const QByteArrayView taken = QByteArrayView(m_definition.bytes).sliced(m_at, size);
        m_at += size;
        return taken;
    }
    void skip(qsizetype size, const char *what) { take(size, what); }
    qsizetype at() const { return m_at; }

    // Refuses the definition at the cursor, or at `at` bytes into it.
    [[noreturn]] void refuse(Rule rule, const About &about, qsizetype at = -1) const
    {
        const auto [page, byte] = m_definition.placeOf(std::min(at < 0 ? m_at : at, m_definition.bytes.size() - 1),
                                                       m_pages.format().pageSize);
        m_pages.refuseOnPage(rule, page, byte, about);
    }

private:
    const Pages &m_pages;
    const DefinitionBytes &m_definition;
    qsizetype m_at;
};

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

// The fields of a column's entry that column() reads, and its name.
void reportColumn(const Pages &pages, const DefinitionBytes &definition, const ColumnDefinition &column,
                  qsizetype entry, qsizetype nameLength, qsizetype nameSize)
{
    const ColumnEntryLayout &field = pages.format().column;
    const auto report = [&](ReadField read, qsizetype at, qsizetype size) {
        definition.report(pages, read, at, size, &column);
    };
    report(ReadField::ColumnType, entry, 1);
    report(ReadField::ColumnNumber, entry + field.number, 2);
    if (!column.inMaskOnly())
        report(ReadField::ColumnFlags, entry + field.flags, 1);
    if (column.fixed || boundedByLength(column.type))
        report(ReadField::ColumnLength, entry + field.length, 2);
    if (column.type == ColumnType::Numeric)
        report(ReadField::ColumnScale, entry + field.scale, 1);
    if (column.fixed)
        report(ReadField::ColumnFixedOffset, entry + field.fixedOffset, 2);
    else if (column.variable())
        report(ReadField::ColumnVariablePlace, entry + field.variableIndex, 2);
    report(ReadField::ColumnNameLength, nameLength, pages.format().columnNameLengthSize);
    report(ReadField::ColumnName, nameLength + pages.format().columnNameLengthSize, nameSize);
}

} // namespace

TableDefinition TableDefinition::read(const Pages &pages, quint32 page, int codePage)
{
    const Format &format = pages.format();
    const TableDefinitionLayout &at = format.table;
    const DefinitionBytes definition = definitionBytes(pages, page);
    const QByteArray &bytes = definition.bytes;
    const auto formBroken = [&](const About &about) {
        pages.refuseOnPage(Rule::DefinitionForm, page, -1, about);
    };
    if (bytes.size() < at.realIndexes)
        formBroken(About("%1 bytes", bytes.size()));

    TableDefinition table;
    table.page = page;
    table.chain.assign(definition.chain.begin() + 1, definition.chain.end());
    table.maxColumns = bytes::u16(bytes, at.maxColumns);
    table.variableColumns = bytes::u16(bytes, at.variableColumns);
    const int columnCount = bytes::u16(bytes, at.columnCount);
    const quint32 realIndexes = bytes::u32(bytes, at.realIndexCount);
    table.usageMap = bytes::u32(bytes, at.usageMap);
    table.freeMap = bytes::u32(bytes, at.freeMap);
    if (columnCount == 0 || columnCount > DefinitionPage::MostColumns)
        formBroken(About("%1 columns", columnCount));
    if (realIndexes > quint32(bytes.size()))
        formBroken(About("%1 index entries", realIndexes));
    if (pages.observer()) {
        for (const auto &[field, offset, size] : {std::tuple{ReadField::MaxColumns, at.maxColumns, 2},
                                                  {ReadField::VariableColumns, at.variableColumns, 2},
                                                  {ReadField::ColumnCount, at.columnCount, 2},
                                                  {ReadField::RealIndexCount, at.realIndexCount, 4},
                                                  {ReadField::UsageMap, at.usageMap, 4},
                                                  {ReadField::FreeMap, at.freeMap, 4}})
            definition.report(pages, field, offset, size);
    }

    Cursor cursor(pages, definition, at.realIndexes);
    cursor.skip(qsizetype(realIndexes) * at.realIndexEntrySize, "the index entries");
    table.columns.reserve(columnCount);
    std::vector<qsizetype> entries;
    entries.reserve(std::size_t(columnCount));
    for (int i = 0; i < columnCount; ++i) {
        entries.push_back(cursor.at());
        table.columns.append(column(cursor.take(format.column.size, "a column entry"), format.column));
    }
    for (qsizetype i = 0; i < columnCount; ++i) {
        ColumnDefinition &column = table.columns[i];
        const qsizetype lengthStart = cursor.at();
        const QByteArrayView size = cursor.take(format.columnNameLengthSize, "a column name's length");
        const int length = format.columnNameLengthSize == 1 ? bytes::u8(size, 0) : bytes::u16(size, 0);
        const qsizetype nameStart = cursor.at();
        std::optional<QString> name = text::decode(format.version, cursor.take(length, "a column name"), codePage);
        if (!name)
            cursor.refuse(Rule::ColumnNameText, About("%1 bytes", length), nameStart);
        column.name = *std::move(name);
        if (pages.observer())
            reportColumn(pages, definition, column, entries[std::size_t(i)], lengthStart, length);
    }
    // Each column with where its entry lies, in the order of their numbers.
    std::vector<std::pair<ColumnDefinition, qsizetype>> numbered;
    numbered.reserve(std::size_t(columnCount));
    for (int i = 0; i < columnCount; ++i)
        numbered.emplace_back(std::move(table.columns[i]), entries[std::size_t(i)]);
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto &a, const auto &b) { return a.first.number < b.first.number; });
    table.columns.clear();
    entries.clear();
    for (auto &[column, entry] : numbered) {
        table.columns.append(std::move(column));
        entries.push_back(entry);
    }
    checkDefinition(pages, table, [&](Rule rule, qsizetype column, const About &about) {
        // A rule of the definition as a whole is about its maps.
        cursor.refuse(rule, about, column < 0 ? at.usageMap : entries[std::size_t(column)]);
    });
    return table;
}

} // namespace jet::read
