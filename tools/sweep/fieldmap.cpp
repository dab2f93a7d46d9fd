#include "tools/sweep/fieldmap.h"

#include "jet/format/bytes.h"
#include "jet/format/header.h"
#include "jet/format/rowoffsets.h"
#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"

#include <algorithm>
#include <set>
#include <set>
#include <stdexcept>

using namespace jet;

namespace sweep {
namespace {

QString typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean: return QStringLiteral("Yes/No");
    case ColumnType::Byte: return QStringLiteral("Byte");
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::LongInteger: return QStringLiteral("Long");
    case ColumnType::Currency: return QStringLiteral("Currency");
    case ColumnType::Single: return QStringLiteral("Single");
    case ColumnType::Double: return QStringLiteral("Double");
    case ColumnType::DateTime: return QStringLiteral("Date");
    case ColumnType::Binary: return QStringLiteral("Binary");
    case ColumnType::Text: return QStringLiteral("Text");
    case ColumnType::Ole: return QStringLiteral("OLE");
    case ColumnType::Memo: return QStringLiteral("Memo");
    case ColumnType::ReplicationId: return QStringLiteral("GUID");
    case ColumnType::Numeric: return QStringLiteral("Decimal");
    default: return QStringLiteral("type 0x%1").arg(int(type), 2, 16, QLatin1Char('0'));
    }
}

} // namespace

const char *fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Other: return "other";
    case FieldKind::ColumnType: return "a column's type";
    case FieldKind::ColumnLength: return "a column's length";
    case FieldKind::ColumnName: return "a column's name";
    case FieldKind::CatalogName: return "the table's name in the catalog";
    case FieldKind::CatalogType: return "the kind of the table's catalog entry";
    case FieldKind::CatalogParent: return "the container of the table's catalog entry";
    case FieldKind::HeaderCodePage: return "the header's code page";
    case FieldKind::RowOffset: return "a row's offset";
    }
    return "";
}

FieldMap::FieldMap(const QByteArray &file, const QString &table) : m_file(file)
{
    const std::optional<Version> version = jet::read::headerVersion(file);
    if (!version)
        throw std::runtime_error("not a Jet 3 or Jet 4 file");
    m_format = &Format::of(*version);
    m_unread.assign(std::size_t(file.size()), false);
    const qsizetype pageSize = m_format->pageSize;
    const quint32 pages = quint32(file.size() / pageSize);

    addHeaderPage();
    std::set<quint32> continuations;
    for (quint32 page = 1; page < pages; ++page)
        if (bytes::u8(file, qsizetype(page) * pageSize) == PageType::TableDefinition)
            if (const quint32 next = bytes::u32(file, qsizetype(page) * pageSize + DefinitionPage::NextPage))
                continuations.insert(next);
    const jet::read::Pages read(file, *m_format);
    const int codePage = text::jet3CodePage(jet::read::headerCodePage(file));
    const quint32 tablePage = jet::read::findTable(read, codePage, table).page;
    for (quint32 page = 1; page < pages; ++page) {
        const quint8 type = bytes::u8(file, qsizetype(page) * pageSize);
        if (type == PageType::TableDefinition && !continuations.count(page)) {
            const QString what = page == Catalog::DefinitionPage ? QStringLiteral("the catalog's definition")
                : page == tablePage                               ? QStringLiteral("the definition of %1").arg(table)
                                                                  : QStringLiteral("a table definition");
            const std::vector<quint32> chain = addDefinition(page, what);
            m_definitionPages.insert(m_definitionPages.end(), chain.begin(), chain.end());
            if (page == Catalog::DefinitionPage)
                m_catalogDefinition = chain;
            if (page == tablePage)
                m_tableDefinition = chain;
        } else if (type == PageType::Data) {
            addDataPage(page);
            if (bytes::u32(file, qsizetype(page) * pageSize + DataPage::Owner) == Catalog::DefinitionPage)
                m_catalogPages.push_back(page);
        }
    }
    addCatalogRow(table);
    std::sort(m_fields.begin(), m_fields.end(), [](const Field &a, const Field &b) { return a.start < b.start; });
}

void FieldMap::add(qsizetype start, qsizetype size, const QString &name, FieldKind kind, ColumnType type)
{
    if (size <= 0 || start < 0 || start + size > m_file.size())
        return;
    m_fields.push_back({start, size, name, kind, type, quint32(start / m_format->pageSize)});
}

const Field *FieldMap::at(qsizetype offset) const
{
    auto after = std::upper_bound(m_fields.begin(), m_fields.end(), offset,
                                  [](qsizetype at, const Field &field) { return at < field.start; });
    if (after == m_fields.begin())
        return nullptr;
    const Field &field = *std::prev(after);
    return offset < field.start + field.size ? &field : nullptr;
}

std::vector<quint32> FieldMap::pagesWithoutRows() const
{
    std::vector<quint32> pages{0};
    pages.insert(pages.end(), m_definitionPages.begin(), m_definitionPages.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::vector<qsizetype> FieldMap::bytesOfPagesAndCatalogRow(const std::vector<quint32> &pages) const
{
    const qsizetype pageSize = format().pageSize;
    std::set<qsizetype> bytes;
    for (const quint32 page : pages)
        for (qsizetype at = qsizetype(page) * pageSize; at < qsizetype(page + 1) * pageSize; ++at)
            bytes.insert(at);
    for (qsizetype at = catalogRowStart(); at < catalogRowEnd(); ++at)
        bytes.insert(at);
    return {bytes.begin(), bytes.end()};
}

bool FieldMap::unread(qsizetype offset) const
{
    return offset >= 0 && offset < m_file.size() && m_unread[std::size_t(offset)];
}

// Page 0: the signature and version in the clear, then the bytes hidden by
// RC4: among them the code page, the database key, the password and (Jet 4)
// the creation date that masks it.
void FieldMap::addHeaderPage()
{
    const HeaderLayout &layout = m_format->header;
    const QString page = QStringLiteral("header: ");
    add(0, header::VersionOffset, page + QStringLiteral("signature"));
    add(header::VersionOffset, 1, page + QStringLiteral("version"));
    add(header::VersionOffset + 1, header::ObfuscatedStart - header::VersionOffset - 1, page + QStringLiteral("unknown"));
    const qsizetype hiddenEnd = header::ObfuscatedStart + layout.obfuscatedSize;
    std::vector<std::pair<qsizetype, std::pair<qsizetype, QString>>> known{
        {header::CodePageOffset, {2, QStringLiteral("code page")}},
        {header::DatabaseKeyOffset, {4, QStringLiteral("database key")}},
        {header::PasswordOffset, {layout.passwordSize, QStringLiteral("password")}},
        {layout.sortOrder, {m_format->version == Version::Jet3 ? 2 : 4, QStringLiteral("sort order")}},
    };
    if (layout.creationDate)
        known.push_back({layout.creationDate, {8, QStringLiteral("creation date")}});
    std::sort(known.begin(), known.end());
    qsizetype at = header::ObfuscatedStart;
    for (const auto &[start, field] : known) {
        add(at, start - at, page + QStringLiteral("hidden, unknown"));
        add(start, field.first, page + field.second,
            start == header::CodePageOffset && m_format->version == Version::Jet3 ? FieldKind::HeaderCodePage
                                                                                : FieldKind::Other);
        at = start + field.first;
    }
    add(at, hiddenEnd - at, page + QStringLiteral("hidden, unknown"));
    add(hiddenEnd, m_format->pageSize - hiddenEnd, page + QStringLiteral("past the hidden part"));
}

// A definition and the pages it continues on, each field where it lies:
// the definition's bytes run on from the first page over the others, each
// after its own header.
std::vector<quint32> FieldMap::addDefinition(quint32 first, const QString &what)
{
    const qsizetype pageSize = m_format->pageSize;
    std::vector<quint32> chain{first};
    for (quint32 next = bytes::u32(m_file, qsizetype(first) * pageSize + DefinitionPage::NextPage);
         next != 0 && qsizetype(next) < m_file.size() / pageSize
         && std::find(chain.begin(), chain.end(), next) == chain.end();
         next = bytes::u32(m_file, qsizetype(next) * pageSize + DefinitionPage::NextPage))
        chain.push_back(next);
    QByteArray joined = m_file.mid(qsizetype(first) * pageSize, pageSize);
    for (std::size_t i = 1; i < chain.size(); ++i)
        joined += m_file.mid(qsizetype(chain[i]) * pageSize + DefinitionPage::ContinuationStart,
                             pageSize - DefinitionPage::ContinuationStart);

    const qsizetype continued = pageSize - DefinitionPage::ContinuationStart;
    const auto fileOffset = [&](qsizetype at) {
        if (at < pageSize)
            return qsizetype(first) * pageSize + at;
        const qsizetype page = (at - pageSize) / continued + 1;
        return qsizetype(chain[std::size_t(page)]) * pageSize + DefinitionPage::ContinuationStart
            + (at - pageSize) % continued;
    };
    const auto field = [&](qsizetype start, qsizetype size, const QString &name, FieldKind kind = FieldKind::Other,
                           ColumnType type = {}) {
        for (qsizetype at = start; at < std::min<qsizetype>(start + size, joined.size());) {
            const qsizetype pageEnd = at < pageSize ? pageSize : pageSize + ((at - pageSize) / continued + 1) * continued;
            const qsizetype piece = std::min(start + size, pageEnd) - at;
            add(fileOffset(at), piece, what + QStringLiteral(": ") + name, kind, type);
            at += piece;
        }
    };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const qsizetype page = qsizetype(chain[i]) * pageSize;
        const QString which = i == 0 ? QString() : QStringLiteral(" of continued page %1").arg(i);
        add(page, 1, what + QStringLiteral(": page type") + which);
        add(page + 1, 1, what + QStringLiteral(": unknown byte") + which);
        add(page + DefinitionPage::Id, 2,
            what + (m_format->version == Version::Jet3 ? QStringLiteral(": VC") : QStringLiteral(": free space"))
                + which);
        add(page + DefinitionPage::NextPage, 4, what + QStringLiteral(": next page") + which);
    }

    const TableDefinitionLayout &table = m_format->table;
    std::vector<std::pair<int, std::pair<int, QString>>> known{
        {DefinitionPage::Length, {4, QStringLiteral("length")}},
        {table.rowCount, {4, QStringLiteral("row count")}},
        {table.rowCount + 4, {4, QStringLiteral("next autonumber")}},
        {table.tableType, {1, QStringLiteral("table type")}},
        {table.maxColumns, {2, QStringLiteral("most columns")}},
        {table.variableColumns, {2, QStringLiteral("variable columns")}},
        {table.columnCount, {2, QStringLiteral("columns")}},
        {table.realIndexCount - 4, {4, QStringLiteral("indexes")}},
        {table.realIndexCount, {4, QStringLiteral("real indexes")}},
        {table.usageMap, {1, QStringLiteral("map of the table's pages: row")}},
        {table.usageMap + 1, {3, QStringLiteral("map of the table's pages: page")}},
        {table.freeMap, {1, QStringLiteral("map of pages with room: row")}},
        {table.freeMap + 1, {3, QStringLiteral("map of pages with room: page")}},
    };
    if (table.magic)
        known.push_back({table.magic, {4, QStringLiteral("magic number")}});
    if (table.autonumberFlag)
        known.push_back({table.autonumberFlag, {1, QStringLiteral("autonumber flag")}});
    std::sort(known.begin(), known.end());
    qsizetype at = DefinitionPage::Length;
    for (const auto &[start, known_field] : known) {
        field(at, start - at, QStringLiteral("unknown"));
        field(start, known_field.first, known_field.second);
        at = start + known_field.first;
    }
    field(at, table.realIndexes - at, QStringLiteral("unknown"));

    const qsizetype indexes = qsizetype(bytes::u32(joined, table.realIndexCount));
    const int columns = bytes::u16(joined, table.columnCount);
    const ColumnEntryLayout &entry = m_format->column;
    at = table.realIndexes;
    for (qsizetype i = 0; i < indexes && at + table.realIndexEntrySize <= joined.size(); ++i) {
        field(at, table.realIndexEntrySize, QStringLiteral("real index %1").arg(i));
        at += table.realIndexEntrySize;
    }
    const qsizetype entries = at;
    qsizetype namesAt = entries + qsizetype(columns) * entry.size;
    for (int c = 0; c < columns && namesAt + m_format->columnNameLengthSize <= joined.size(); ++c) {
        const qsizetype e = entries + qsizetype(c) * entry.size;
        const int length = m_format->columnNameLengthSize == 1 ? bytes::u8(joined, namesAt) : bytes::u16(joined, namesAt);
        const QString name = text::decode(m_format->version, QByteArrayView(joined).sliced(namesAt + m_format->columnNameLengthSize, std::min<qsizetype>(length, joined.size() - namesAt - m_format->columnNameLengthSize)), 1252).value_or(QStringLiteral("?"));
        const ColumnType type = ColumnType(bytes::u8(joined, e));
        const QString column = QStringLiteral("column %1 (%2)").arg(name, typeName(type));
        std::vector<std::pair<int, std::pair<int, std::pair<QString, FieldKind>>>> parts{
            {0, {1, {QStringLiteral("type"), FieldKind::ColumnType}}},
            {entry.number, {2, {QStringLiteral("number"), FieldKind::Other}}},
            {entry.variableIndex, {2, {QStringLiteral("variable place"), FieldKind::Other}}},
            {entry.rowNumber, {2, {QStringLiteral("number again"), FieldKind::Other}}},
            {entry.flags, {1, {QStringLiteral("flags"), FieldKind::Other}}},
            {entry.fixedOffset, {2, {QStringLiteral("fixed offset"), FieldKind::Other}}},
            {entry.length, {2, {QStringLiteral("length"), FieldKind::ColumnLength}}},
        };
        if (entry.magic)
            parts.push_back({entry.magic, {4, {QStringLiteral("magic number"), FieldKind::Other}}});
        if (m_format->version == Version::Jet3) {
            parts.push_back({entry.sortOrder, {2, {QStringLiteral("sort order"), FieldKind::Other}}});
            parts.push_back({entry.codePage, {2, {QStringLiteral("code page, or precision and scale"), FieldKind::Other}}});
        } else {
            parts.push_back({entry.sortOrder, {2, {QStringLiteral("sort order, or precision and scale"), FieldKind::Other}}});
            parts.push_back({entry.compressedFlag, {1, {QStringLiteral("compression flag"), FieldKind::Other}}});
        }
        std::sort(parts.begin(), parts.end());
        qsizetype partAt = 0;
        for (const auto &[start, part] : parts) {
            field(e + partAt, start - partAt, column + QStringLiteral(": unknown"));
            field(e + start, part.first, column + QStringLiteral(": ") + part.second.first, part.second.second, type);
            partAt = start + part.first;
        }
        field(e + partAt, entry.size - partAt, column + QStringLiteral(": unknown"));
        field(namesAt, m_format->columnNameLengthSize, column + QStringLiteral(": name's length"),
              FieldKind::ColumnName, type);
        field(namesAt + m_format->columnNameLengthSize, length, column + QStringLiteral(": name"), FieldKind::ColumnName,
              type);
        namesAt += m_format->columnNameLengthSize + length;
    }
    const qsizetype stated = bytes::u32(joined, DefinitionPage::Length);
    field(namesAt, stated - namesAt, QStringLiteral("indexes and maps of long values, to its stated length"));
    const qsizetype tail = std::max(namesAt, stated);
    field(tail, joined.size() - tail, QStringLiteral("past its stated length"));
    return chain;
}

// A data page's header and row offsets; between them and the rows, free
// room no reader reads, as it reads none of the header's unknown bytes.
void FieldMap::addDataPage(quint32 number)
{
    const DataPageLayout &layout = m_format->dataPage;
    const qsizetype page = qsizetype(number) * m_format->pageSize;
    const quint32 owner = bytes::u32(m_file, page + DataPage::Owner);
    const QString what = owner == DataPage::LongValueOwner ? QStringLiteral("long-value page %1").arg(number)
        : owner == 0                                        ? QStringLiteral("usage-map page %1").arg(number)
                                                            : QStringLiteral("data page %1 of page %2").arg(number).arg(owner);
    const auto markUnread = [&](qsizetype start, qsizetype size) {
        for (qsizetype at = start; at < start + size; ++at)
            m_unread[std::size_t(at)] = true;
    };
    add(page, 1, what + QStringLiteral(": page type"));
    add(page + 1, 1, what + QStringLiteral(": unknown byte"));
    markUnread(page + 1, 1);
    add(page + DataPage::FreeSpace, 2, what + QStringLiteral(": free space"));
    add(page + DataPage::Owner, 4, what + QStringLiteral(": owner"));
    add(page + DataPage::Owner + 4, layout.rowCount - DataPage::Owner - 4, what + QStringLiteral(": unknown"));
    markUnread(page + DataPage::Owner + 4, layout.rowCount - DataPage::Owner - 4);
    add(page + layout.rowCount, 2, what + QStringLiteral(": row count"));
    const int rows = bytes::u16(m_file, page + layout.rowCount);
    int lowest = m_format->pageSize;
    for (int row = 0; row < rows && layout.rowOffsets + 2 * row + 2 <= m_format->pageSize; ++row) {
        add(page + layout.rowOffsets + 2 * row, 2, what + QStringLiteral(": offset of row %1").arg(row),
            FieldKind::RowOffset);
        lowest = std::min(lowest, bytes::u16(m_file, page + layout.rowOffsets + 2 * row) & RowOffset::Mask);
    }
    const qsizetype freeStart = layout.rowOffsets + 2 * qsizetype(rows);
    if (lowest > freeStart) {
        add(page + freeStart, lowest - freeStart, what + QStringLiteral(": free room"));
        markUnread(page + freeStart, lowest - freeStart);
    }
}

// The catalog's row of the table: its counts and offsets, and each cell,
// named by the catalog's column.
void FieldMap::addCatalogRow(const QString &table)
{
    const jet::read::Pages read(m_file, *m_format);
    const int codePage = text::jet3CodePage(jet::read::headerCodePage(m_file));
    const jet::read::TableDefinition catalog = jet::read::TableDefinition::read(read, Catalog::DefinitionPage, codePage);
    const int countSize = m_format->rowNumberSize;
    for (const quint32 number : m_catalogPages) {
        const QByteArrayView page = read.page(number, PageType::Data);
        for (int slot = 0; slot < read.rowCount(page); ++slot) {
            const jet::read::Pages::StoredRow row = read.row(page, slot);
            if (row.deleted || row.elsewhere)
                continue;
            const QByteArrayView bytes = row.bytes;
            const int columns = countSize == 1 ? bytes::u8(bytes, 0) : bytes::u16(bytes, 0);
            const qsizetype maskSize = (columns + 7) / 8;
            std::vector<int> offsets;
            const std::optional<qsizetype> table_start =
                rowoffsets::read(*m_format, bytes, bytes.size() - maskSize, offsets);
            if (!table_start)
                continue;
            const auto cellOf = [&](const jet::read::ColumnDefinition &column) -> std::pair<qsizetype, qsizetype> {
                if (column.fixed)
                    return {countSize + column.fixedOffset, column.fixedBytes};
                if (column.variable() && column.variableIndex + 1 < int(offsets.size()))
                    return {offsets[std::size_t(column.variableIndex)],
                            offsets[std::size_t(column.variableIndex) + 1] - offsets[std::size_t(column.variableIndex)]};
                return {0, 0};
            };
            const jet::read::ColumnDefinition *name = nullptr;
            for (const jet::read::ColumnDefinition &column : catalog.columns)
                if (column.name == QLatin1StringView("Name"))
                    name = &column;
            const auto [nameAt, nameSize] = cellOf(*name);
            if (text::decode(m_format->version, bytes.sliced(nameAt, nameSize), codePage) != table)
                continue;

            const qsizetype start = bytes.data() - m_file.constData();
            m_catalogRow = {start, bytes.size(), QStringLiteral("catalog row"), FieldKind::Other, {}, number};
            const QString what = QStringLiteral("catalog row of %1: ").arg(table);
            std::vector<std::pair<qsizetype, std::pair<qsizetype, std::pair<QString, FieldKind>>>> parts{
                {0, {countSize, {QStringLiteral("column count"), FieldKind::Other}}}};
            for (const jet::read::ColumnDefinition &column : catalog.columns) {
                const auto [at, size] = cellOf(column);
                const FieldKind kind = column.name == QLatin1StringView("Name") ? FieldKind::CatalogName
                    : column.name == QLatin1StringView("Type")                  ? FieldKind::CatalogType
                    : column.name == QLatin1StringView("ParentId")              ? FieldKind::CatalogParent
                                                                                : FieldKind::Other;
                if (size > 0)
                    parts.push_back({at, {size, {QStringLiteral("cell of ") + column.name, kind}}});
            }
            parts.push_back({*table_start, {bytes.size() - maskSize - *table_start,
                                            {QStringLiteral("variable offsets and their count"), FieldKind::Other}}});
            parts.push_back({bytes.size() - maskSize, {maskSize, {QStringLiteral("null mask"), FieldKind::Other}}});
            std::sort(parts.begin(), parts.end());
            qsizetype at = 0;
            for (const auto &[partStart, part] : parts) {
                add(start + at, partStart - at, what + QStringLiteral("no cell's"));
                add(start + partStart, part.first, what + part.second.first, part.second.second);
                at = partStart + part.first;
            }
            return;
        }
    }
    throw std::runtime_error("the catalog has no row of the table");
}

} // namespace sweep
