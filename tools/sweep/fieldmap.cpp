/*
 * Maps each byte of a Jet database file to the field the reader took it from, so a sweep can tell
 * which header, definition, catalog or row field holds a byte. The constructor runs the reader
 * over the header, the catalog definition, the table definitions findTable reports, and every row
 * of the named table, while a Collector records each FieldRead the reader reports. addFields then
 * names pages, finds the table's catalog row, gives each read a readable name and a FieldKind, and
 * fills m_fieldAt with the innermost field of each byte. at(), unread() and the page and byte
 * lists all answer from these results.
 */
#include "tools/sweep/fieldmap.h"

#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/names.h"
#include "jet/read/pages.h"
#include "jet/read/tabledefinition.h"
#include "jet/read/tablescan.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace jet;
using jet::read::ReadField;

namespace sweep {
namespace {

// Type codes not listed here are shown as two lowercase hex digits, for example "type 0x0e".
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

// The words appended after a field's place. Row gives "no cell's", because a row's field lies
// under its smaller cells in m_fieldAt, so only bytes no cell covers show the row's name.
QString partName(ReadField field)
{
    switch (field) {
    case ReadField::Signature: return QStringLiteral("signature");
    case ReadField::Version: return QStringLiteral("version");
    case ReadField::CodePage: return QStringLiteral("code page");
    case ReadField::Password: return QStringLiteral("password");
    case ReadField::CreationDate: return QStringLiteral("creation date");
    case ReadField::PageKind: return QStringLiteral("page type");
    case ReadField::FreeSpace: return QStringLiteral("free space");
    case ReadField::PageOwner: return QStringLiteral("owner");
    case ReadField::RowCount: return QStringLiteral("row count");
    case ReadField::RowOffset: return QStringLiteral("offset of a row");
    case ReadField::DefinitionLength: return QStringLiteral("length");
    case ReadField::NextPage: return QStringLiteral("next page");
    case ReadField::MaxColumns: return QStringLiteral("most columns");
    case ReadField::VariableColumns: return QStringLiteral("variable columns");
    case ReadField::ColumnCount: return QStringLiteral("columns");
    case ReadField::RealIndexCount: return QStringLiteral("real indexes");
    case ReadField::UsageMap: return QStringLiteral("map of the table's pages");
    case ReadField::FreeMap: return QStringLiteral("map of pages with room");
    case ReadField::ColumnType: return QStringLiteral("type");
    case ReadField::ColumnNumber: return QStringLiteral("number");
    case ReadField::ColumnFlags: return QStringLiteral("flags");
    case ReadField::ColumnFixedOffset: return QStringLiteral("fixed offset");
    case ReadField::ColumnVariablePlace: return QStringLiteral("variable place");
    case ReadField::ColumnLength: return QStringLiteral("length");
    case ReadField::ColumnScale: return QStringLiteral("scale");
    case ReadField::ColumnNameLength: return QStringLiteral("name's length");
    case ReadField::ColumnName: return QStringLiteral("name");
    case ReadField::Row: return QStringLiteral("no cell's");
    case ReadField::RowColumnCount: return QStringLiteral("column count");
    case ReadField::Cell: return QStringLiteral("cell");
    case ReadField::VariableOffsets: return QStringLiteral("variable offsets and their count");
    case ReadField::NullMask: return QStringLiteral("null mask");
    case ReadField::UsageMapRow: return QStringLiteral("usage map");
    case ReadField::LongValue: return QStringLiteral("long value");
    case ReadField::LongValueLink: return QStringLiteral("link to the next long-value row");
    }
    return {};
}

// These range tests depend on the order of ReadField's enumerators: definition fields run from
// DefinitionLength to ColumnName. Reordering the enum changes what they match.
bool ofDefinition(ReadField field)
{
    return field >= ReadField::DefinitionLength && field <= ReadField::ColumnName;
}

// Column fields are the tail of the definition range, from ColumnType to ColumnName.
bool ofColumn(ReadField field)
{
    return field >= ReadField::ColumnType && field <= ReadField::ColumnName;
}

// Row parts run from Row to NullMask, so LongValue and its link fall outside and get the general
// naming.
bool ofRow(ReadField field)
{
    return field >= ReadField::Row && field <= ReadField::NullMask;
}

// A linear search keeps the pages in the order they were first seen.
void addOnce(std::vector<quint32> &pages, quint32 page)
{
    if (std::find(pages.begin(), pages.end(), page) == pages.end())
        pages.push_back(page);
}

} // namespace

// Fixed English phrases for each kind; the empty string is returned only for a value outside the
// enum.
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
    case FieldKind::RowCell: return "a cell of the table's rows";
    case FieldKind::LongValue: return "a long value of the table's rows";
    case FieldKind::NullMask: return "a null mask of the table's rows";
    case FieldKind::VariableOffsets: return "the variable offsets of the table's rows";
    }
    return "";
}

// A field as the reader told it, with what it told of its column.
struct FieldMap::Told {
    // column and type are copies taken when the read was reported, since the Collector clears
    // read.column.
    jet::read::FieldRead read;
    QString column;
    ColumnType type{};
};

namespace {

// Collects every FieldRead into a vector. into() must be called before the collector is handed to
// the reader: until then m_add is empty, and calling an empty std::function throws
// std::bad_function_call. The lambda holds a reference to told, so that vector must outlive the
// reads.
class Collector : public jet::read::FieldObserver {
public:
    template <typename Told>
    void into(std::vector<Told> &told)
    {
        m_add = [&told](const jet::read::FieldRead &field) {
            Told entry{field, {}, {}};
            if (field.column) {
                entry.column = field.column->name;
                entry.type = field.column->type;
            }
            // The column's name and type are already copied, so no Told keeps a pointer into the
            // reader's definitions.
            entry.read.column = nullptr;
            told.push_back(std::move(entry));
        };
    }
    void read(const jet::read::FieldRead &field) override { m_add(field); }

private:
    std::function<void(const jet::read::FieldRead &)> m_add;
};

} // namespace

FieldMap::FieldMap(const QByteArray &file, const QString &table) : m_file(file)
{
    std::vector<Told> told;
    Collector collector;
    collector.into(told);

    // The version must come first, as it chooses the Format. The code page is read next for
    // decoding names, and the password is read only so that its bytes are reported to the
    // collector.
    const Version version = jet::read::readHeaderVersion(file, &collector);
    m_format = &Format::of(version);
    m_codePage = text::jet3CodePage(jet::read::headerCodePage(file, &collector));
    jet::read::headerPassword(file, version, &collector);

    jet::read::Pages pages(file, *m_format);
    // From here on, every page read through pages is reported as well.
    pages.observe(&collector);
    jet::read::TableDefinition catalog = jet::read::TableDefinition::read(pages, Catalog::DefinitionPage, m_codePage);
    // The catalog's definition pages are its first page plus its continuation chain; they seed
    // m_definitionPages.
    m_catalogDefinition = {Catalog::DefinitionPage};
    m_catalogDefinition.insert(m_catalogDefinition.end(), catalog.chain.begin(), catalog.chain.end());
    m_definitionPages = m_catalogDefinition;
    const jet::read::FoundTable found = jet::read::findTable(pages, std::move(catalog), m_codePage, table);

    // Sorted and made unique so each definition is read once; the catalog is skipped, having been
    // read above.
    std::vector<quint32> starts = found.definitionStarts;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (const quint32 start : starts) {
        if (start == Catalog::DefinitionPage)
            continue;
        jet::read::TableDefinition definition = jet::read::TableDefinition::read(pages, start, m_codePage);
        std::vector<quint32> chain{start};
        chain.insert(chain.end(), definition.chain.begin(), definition.chain.end());
        m_definitionPages.insert(m_definitionPages.end(), chain.begin(), chain.end());
        // Every definition adds its pages to m_definitionPages, but only the found table's is kept
        // as m_tableDefinition and scanned for rows.
        if (start != found.page)
            continue;
        m_tableDefinition = chain;
        jet::read::TableScan rows(pages, std::move(definition));
        // The loop body is empty on purpose: the scan runs only for the fields it reports to the
        // collector.
        while (rows.next()) {
        }
    }
    addFields(told, table, found.page);
}

// Each field named by its page and what it is of; the innermost field
// holds a byte, a cell before its row, a link before its long value.
void FieldMap::addFields(const std::vector<Told> &told, const QString &table, quint32 tablePage)
{
    // pageOf turns a file offset into its page number; tableName labels a definition page as the
    // catalog, the requested table, or "the table on page N".
    const qsizetype pageSize = m_format->pageSize;
    const auto pageOf = [&](qint64 offset) { return quint32(offset / pageSize); };
    const auto tableName = [&](quint32 page) {
        return page == Catalog::DefinitionPage ? QStringLiteral("the catalog")
            : page == tablePage                ? table
                                               : QStringLiteral("the table on page %1").arg(page);
    };

    // What each page holds, by what was read of it.
    std::map<quint32, QString> pageNames{{0, QStringLiteral("header")}};
    // First pass, naming pages. emplace keeps the first name a page gets, so later reads from the
    // same page never rename it. A RowCount read marks its page as holding rows, which is what
    // unread() tests.
    for (const Told &each : told) {
        const quint32 page = pageOf(each.read.offset);
        const ReadField field = each.read.field;
        if (field == ReadField::Row) {
            if (each.read.table == Catalog::DefinitionPage)
                addOnce(m_catalogPages, page);
            else if (each.read.table == tablePage)
                addOnce(m_tablePages, page);
            pageNames.emplace(page, QStringLiteral("data page %1 of %2").arg(page).arg(tableName(each.read.table)));
        } else if (field == ReadField::UsageMapRow) {
            pageNames.emplace(page, QStringLiteral("usage-map page %1").arg(page));
        } else if (field == ReadField::LongValue) {
            addOnce(m_longValuePages, page);
            pageNames.emplace(page, QStringLiteral("long-value page %1").arg(page));
        } else if (field == ReadField::RowCount) {
            m_pagesWithRows.insert(page);
        } else if (ofDefinition(field)) {
            const QString definition = QStringLiteral("the definition of %1").arg(tableName(each.read.table));
            // A definition's first page is read.table itself; any other page the definition spans
            // is named as its continuation.
            pageNames.emplace(page, page == each.read.table ? definition
                                                              : definition + QStringLiteral(", continued on page %1").arg(page));
        }
    }
    std::sort(m_definitionPages.begin(), m_definitionPages.end());
    m_definitionPages.erase(std::unique(m_definitionPages.begin(), m_definitionPages.end()), m_definitionPages.end());

    // The catalog's row of the table: the one whose Name cell, read as the
    // reader reads text, is the table's name regardless of case.
    const QString nameColumn = jet::read::nameKey(QStringLiteral("Name"));
    const QString wanted = jet::read::nameKey(table);
    // A Row's cells are told after the Row and before the next Row, so each catalog row's Name
    // cell is found by scanning forward. If several rows match, the last one told is kept.
    for (std::size_t i = 0; i < told.size(); ++i) {
        const Told &each = told[i];
        if (each.read.field != ReadField::Row)
            continue;
        bool ofTheTable = false;
        if (each.read.table == Catalog::DefinitionPage) {
            for (std::size_t part = i + 1; part < told.size() && told[part].read.field != ReadField::Row; ++part) {
                const Told &cell = told[part];
                if (cell.read.field != ReadField::Cell || jet::read::nameKey(cell.column) != nameColumn)
                    continue;
                const std::optional<QString> name = text::decode(
                    m_format->version, QByteArrayView(m_file).sliced(cell.read.offset, cell.read.size), m_codePage);
                ofTheTable = name && jet::read::nameKey(*name) == wanted;
            }
        }
        if (ofTheTable) {
            m_catalogRowStart = each.read.offset;
            m_catalogRowEnd = each.read.offset + each.read.size;
        }
    }

    // Second pass, building the fields. rowsSoFar numbers the rows of each table 1, 2, 3… in told
    // order. rowLabel and catalogRowOfTable carry over from the latest Row to the parts told after
    // it.
    std::map<quint32, qint64> rowsSoFar;
    QString rowLabel;
    bool catalogRowOfTable = false;
    for (const Told &each : told) {
        const jet::read::FieldRead &read = each.read;
        // Empty reads and reads outside the file are dropped, so every Field lies within the file
        // and filling m_fieldAt stays in range.
        if (read.size <= 0 || read.offset < 0 || read.offset + read.size > m_file.size())
            continue;
        const quint32 page = pageOf(read.offset);
        const auto named = pageNames.find(page);
        const QString where = named != pageNames.end() ? named->second : QStringLiteral("page %1").arg(page);
        FieldKind kind = FieldKind::Other;
        QString name;
        if (read.field == ReadField::Row) {
            const qint64 number = ++rowsSoFar[read.table];
            catalogRowOfTable = read.table == Catalog::DefinitionPage && read.offset == m_catalogRowStart;
            rowLabel = catalogRowOfTable ? QStringLiteral("catalog row of %1").arg(table)
                                         : QStringLiteral("row %1 of %2").arg(number).arg(tableName(read.table));
        }
        if (ofRow(read.field)) {
            name = where + QStringLiteral(": ") + rowLabel + QStringLiteral(": ")
                + (read.field == ReadField::Cell ? QStringLiteral("cell of ") + each.column : partName(read.field));
            const QString column = jet::read::nameKey(each.column);
            // Only the cells of the table's own catalog row get catalog kinds; cells of other
            // catalog rows stay Other.
            if (catalogRowOfTable && read.field == ReadField::Cell) {
                kind = column == nameColumn                                  ? FieldKind::CatalogName
                    : column == jet::read::nameKey(QStringLiteral("Type"))     ? FieldKind::CatalogType
                    : column == jet::read::nameKey(QStringLiteral("ParentId")) ? FieldKind::CatalogParent
                                                                               : FieldKind::Other;
            } else if (read.table == tablePage && read.field == ReadField::Cell) {
                kind = FieldKind::RowCell;
            } else if (read.table == tablePage && read.field == ReadField::NullMask) {
                kind = FieldKind::NullMask;
            } else if (read.table == tablePage && read.field == ReadField::VariableOffsets) {
                kind = FieldKind::VariableOffsets;
            }
        } else if (ofColumn(read.field)) {
            name = where + QStringLiteral(": column %1 (%2): ").arg(each.column, typeName(each.type))
                + partName(read.field);
            // The name and the name's length share the ColumnName kind.
            kind = read.field == ReadField::ColumnType         ? FieldKind::ColumnType
                : read.field == ReadField::ColumnLength        ? FieldKind::ColumnLength
                : read.field == ReadField::ColumnName
                        || read.field == ReadField::ColumnNameLength ? FieldKind::ColumnName
                                                                     : FieldKind::Other;
        } else {
            name = where + QStringLiteral(": ") + partName(read.field);
            if (read.field == ReadField::RowOffset)
                name += QStringLiteral(" %1").arg((read.offset % pageSize - m_format->dataPage.rowOffsets) / 2);
            // The code page counts as HeaderCodePage only in Jet3 files.
            kind = read.field == ReadField::RowOffset ? FieldKind::RowOffset
                : read.field == ReadField::CodePage && m_format->version == Version::Jet3 ? FieldKind::HeaderCodePage
                : read.field == ReadField::LongValue ? FieldKind::LongValue
                                                     : FieldKind::Other;
        }
        m_fields.push_back({read.offset, read.size, name, kind, each.type, page});
    }

    // The innermost field of each byte: the larger fields first, each
    // smaller one over them; of two alike, the first told.
    m_fieldAt.assign(std::size_t(m_file.size()), -1);
    std::vector<int> order(m_fields.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_fields[std::size_t(a)].size > m_fields[std::size_t(b)].size; });
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        const Field &field = m_fields[std::size_t(*i)];
        for (qsizetype at = field.start; at < field.start + field.size; ++at)
            if (m_fieldAt[std::size_t(at)] < 0 || m_fields[std::size_t(m_fieldAt[std::size_t(at)])].size > field.size)
                m_fieldAt[std::size_t(at)] = *i;
    }
}

// Returns null outside the file and for bytes no field covers; the pointer stays valid while the
// FieldMap exists.
const Field *FieldMap::at(qsizetype offset) const
{
    if (offset < 0 || offset >= m_file.size() || m_fieldAt[std::size_t(offset)] < 0)
        return nullptr;
    return &m_fields[std::size_t(m_fieldAt[std::size_t(offset)])];
}

// The header page 0 and every definition page found, sorted.
std::vector<quint32> FieldMap::pagesWithoutRows() const
{
    std::vector<quint32> pages{0};
    pages.insert(pages.end(), m_definitionPages.begin(), m_definitionPages.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Every byte offset of the given pages; the std::set sorts them and merges repeated pages.
std::vector<qsizetype> FieldMap::bytesOfPages(const std::vector<quint32> &pages) const
{
    const qsizetype pageSize = format().pageSize;
    std::set<qsizetype> bytes;
    for (const quint32 page : pages)
        for (qsizetype at = qsizetype(page) * pageSize; at < qsizetype(page + 1) * pageSize; ++at)
            bytes.insert(at);
    return {bytes.begin(), bytes.end()};
}

// Adds the catalog row's bytes, from catalogRowStart() up to catalogRowEnd(), then sorts and
// removes duplicates where that row lies on one of the pages.
std::vector<qsizetype> FieldMap::bytesOfPagesAndCatalogRow(const std::vector<quint32> &pages) const
{
    std::vector<qsizetype> bytes = bytesOfPages(pages);
    for (qsizetype at = catalogRowStart(); at < catalogRowEnd(); ++at)
        bytes.push_back(at);
    std::sort(bytes.begin(), bytes.end());
    bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
    return bytes;
}

// True for a byte on a page that a RowCount read marked as holding rows, when no reported field
// covers that byte.
bool FieldMap::unread(qsizetype offset) const
{
    return offset >= 0 && offset < m_file.size() && m_pagesWithRows.count(quint32(offset / format().pageSize))
        && m_fieldAt[std::size_t(offset)] < 0;
}

} // namespace sweep
