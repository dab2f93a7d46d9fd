#include "jet/read/jetfile.h"

#include "jet/format/codes.h"
#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/readerror.h"

namespace jet::read {

namespace {

Pages pagesOf(const QByteArray &bytes)
{
    // The key is read only from a header found whole.
    const jet::Version version = readHeaderVersion(bytes);
    return Pages(bytes, jet::Format::of(version), headerDatabaseKey(bytes));
}

TableDefinition catalogOf(const Pages &pages, int codePage)
{
    return inTable(QString::fromLatin1(jet::Catalog::Name),
                   [&] { return TableDefinition::read(pages, jet::Catalog::DefinitionPage, codePage); });
}

} // namespace

// The catalog's definition is read before the password is compared, so a
// file that is no database of the version its header names is refused as
// such.
JetFile::JetFile(const QByteArray &bytes, const QString &password)
    : pages(pagesOf(bytes)),
      codePage(jet::text::jet3CodePage(headerCodePage(bytes))),
      catalog(catalogOf(pages, codePage))
{
    if (headerPassword(bytes, pages.format().version) != password)
        throw ReadError(ReadError::Kind::WrongPassword);
}

void JetFile::openTable(std::optional<TableScan> &scan, const QString &table) const
{
    const FoundTable found = findTable(pages, catalog, codePage, table);
    inTable(table, [&] {
        scan.emplace(pages, found.page, codePage);
        checkChainPages(pages, scan->definition(), found.definitionStarts);
    });
}

} // namespace jet::read
