#include "jet/read/filecheck.h"

#include "jet/format/codes.h"
#include "jet/read/catalog.h"
#include "jet/read/jetfile.h"
#include "jet/read/tablescan.h"
#include "jet/read/usagemap.h"
#include "jet/read/values.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

namespace jet::read {

namespace {

// Which table first used each place of the file that belongs to one (a
// page, or a long-value row): a table that uses a place another used first
// breaks `rule`, and so does the other, each once for each table it shares
// with.
class PlaceUsers {
public:
    PlaceUsers(std::vector<TableCheck> &checks, Rule rule) : m_checks(checks), m_rule(rule) {}

    // `describe` tells the place, for a refusal.
    template <typename Describe>
    void use(quint32 place, qint64 page, std::size_t table, Describe &&describe)
    {
        const auto [first, isNew] = m_firstUser.try_emplace(place, table);
        if (isNew || first->second == table)
            return;
        note(table, first->second, page, describe());
        note(first->second, table, page, describe());
    }

private:
    void note(std::size_t table, std::size_t other, qint64 page, const QString &what)
    {
        if (!m_shared.insert({table, other}).second)
            return;
        Place place;
        place.page = page;
        place.table = m_checks[table].name;
        place.about = QStringLiteral("%1, used by table %2 too").arg(what, m_checks[other].name);
        m_checks[table].faults.emplace_back(m_rule, std::move(place));
    }

    std::vector<TableCheck> &m_checks;
    Rule m_rule;
    std::unordered_map<quint32, std::size_t> m_firstUser;
    std::set<std::pair<std::size_t, std::size_t>> m_shared; // table, other table
};

// Every value of every row, memos and OLE objects read, not only claimed.
void readWhole(const JetFile &file, TableScan &scan)
{
    ValueReader values(file.pages, file.codePage, scan.memos());
    const QList<ColumnDefinition> &columns = scan.definition().columns;
    while (scan.next())
        for (qsizetype column = 0; column < columns.size(); ++column)
            values.value(columns[column], scan.cells()[std::size_t(column)]);
}

// Access keeps the map of a table's pages with room to the table's own
// pages (mappedPages(), ascending): one that named another's would have
// rows written onto a page that isn't the table's.
void checkPagesWithRoom(const Pages &pages, const TableScan &scan)
{
    const TableDefinition &definition = scan.definition();
    const Pages::StoredRow map = pages.row(definition.freeMap);
    if (map.deleted || map.elsewhere)
        pages.refuseOnPage(Rule::UsageMapLive, definition.page, -1, "the map of pages with room, row %1 of page %2",
                           rowOf(definition.freeMap), pageOf(definition.freeMap));
    const std::vector<quint32> &own = scan.mappedPages();
    for (const quint32 page : usageMapPages(pages, map.bytes))
        if (!std::binary_search(own.begin(), own.end(), page))
            pages.refuseOnPage(Rule::RoomOnOwnPages, definition.page, -1, "page %1", page);
}

} // namespace

std::vector<TableCheck> checkFile(const QByteArray &bytes, const QString &password)
{
    const JetFile file(bytes, password);
    const std::vector<CatalogTable> tables = catalogTables(file.pages, file.catalog, file.codePage);
    std::vector<TableCheck> checks;
    for (const CatalogTable &table : tables)
        checks.push_back({table.name, {}});
    PlaceUsers pageUsers(checks, Rule::PagesOwner);
    PlaceUsers longValueRowUsers(checks, Rule::LongValueOwner);

    for (std::size_t i = 0; i < checks.size(); ++i) {
        const QString &name = checks[i].name;
        std::optional<TableScan> scan;
        try {
            file.openTable(scan, name);
            for (const quint32 page : scan->mappedPages())
                pageUsers.use(page, page, i, [&] { return QStringLiteral("page %1").arg(page); });
            inTable(name, [&] {
                checkPagesWithRoom(file.pages, *scan);
                readWhole(file, *scan);
            });
        } catch (const ReadError &error) {
            checks[i].faults.insert(checks[i].faults.begin(), error);
        }
        if (scan)
            for (const quint32 row : scan->memos().claims().claimed())
                longValueRowUsers.use(row, pageOf(row), i, [&] {
                    return QStringLiteral("row %1 of page %2").arg(rowOf(row)).arg(pageOf(row));
                });
    }
    return checks;
}

} // namespace jet::read
