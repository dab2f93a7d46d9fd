#include "jet/read/recordset.h"

#include "jet/format/codes.h"
#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/names.h"
#include "jet/read/readerror.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

#include <QHash>
#include <optional>
#include <stdexcept>

namespace {

JetPages pagesOf(const QByteArray &bytes)
{
    const auto version = JetHeader::version(bytes);
    if (!version)
        throw jet::read::ReadError(jet::read::ReadError::Kind::Damaged);
    return JetPages(bytes, jet::Format::of(*version));
}

} // namespace

struct JetRecordset::Private {
    JetPages pages;
    int codePage; // of Jet 3 text
    std::optional<JetTableScan> table;
    std::optional<JetValueReader> values;
    QHash<QString, qsizetype> columnIndexes;        // column name as the table has it -> index
    QHash<QString, qsizetype> columnIndexesByKey;   // the same by JetNames::key()
    bool onRow = false;

    Private(const QByteArray &bytes)
        : pages(pagesOf(bytes)), codePage(jet::text::jet3CodePage(JetHeader::codePage(bytes)))
    {
    }

    const JetColumn &column(qsizetype index) const
    {
        const QList<JetColumn> &columns = table->definition().columns;
        if (index < 0 || index >= columns.size())
            throw std::out_of_range("no such column");
        return columns[index];
    }

    const JetCell &cell(qsizetype index) const
    {
        column(index);
        if (!onRow)
            throw std::out_of_range("no current row");
        return table->cells()[std::size_t(index)];
    }
};

// The catalog's definition is read before the password is compared, so a
// file that is no database of the version its header names is refused as
// such.
JetRecordset::JetRecordset(const QByteArray &bytes, const QString &password, const QString &table)
    : d(std::make_unique<Private>(bytes))
{
    JetTableDefinition catalog = JetTableDefinition::read(d->pages, jet::Catalog::DefinitionPage, d->codePage);
    if (JetHeader::password(bytes, d->pages.format().version) != password)
        throw jet::read::ReadError(jet::read::ReadError::Kind::WrongPassword);

    d->table.emplace(d->pages, JetCatalog::findTable(d->pages, std::move(catalog), d->codePage, table),
                     d->codePage);
    d->values.emplace(d->pages, d->codePage, d->table->memos());
    const QList<JetColumn> &columns = d->table->definition().columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        d->columnIndexes.insert(columns[i].name, i);
        d->columnIndexesByKey.insert(JetNames::key(columns[i].name), i);
    }
}

JetRecordset::~JetRecordset() = default;

QStringList JetRecordset::columnNames() const
{
    QStringList names;
    for (const JetColumn &column : d->table->definition().columns)
        names << column.name;
    return names;
}

// A row that fails its check is no current row.
bool JetRecordset::moveFirst()
{
    d->onRow = false;
    d->table->rewind();
    d->onRow = d->table->next();
    return d->onRow;
}

bool JetRecordset::moveNext()
{
    if (d->onRow) {
        d->onRow = false;
        d->onRow = d->table->next();
    }
    return d->onRow;
}

std::optional<qsizetype> JetRecordset::columnIndex(const QString &column) const
{
    // A name spelt as the table spells it is found without folding its case
    // into a new string, once for every cell read.
    qsizetype index = d->columnIndexes.value(column, -1);
    if (index < 0)
        index = d->columnIndexesByKey.value(JetNames::key(column), -1);
    return index < 0 ? std::nullopt : std::optional(index);
}

qsizetype JetRecordset::columnCount() const
{
    return d->table->definition().columns.size();
}

jet::ColumnType JetRecordset::columnType(qsizetype index) const
{
    return d->column(index).type;
}

bool JetRecordset::onRow() const
{
    return d->onRow;
}

bool JetRecordset::isNull(qsizetype index) const
{
    return d->cell(index).isNull;
}

jet::Value JetRecordset::value(qsizetype index)
{
    return d->values->exact(d->column(index), d->cell(index));
}
