#include "jet/read/recordset.h"

#include "errors/fatalerror.h"
#include "jet/format/codes.h"
#include "jet/format/text.h"
#include "jet/read/catalog.h"
#include "jet/read/header.h"
#include "jet/read/names.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

#include <QHash>
#include <optional>

namespace {

JetPages pagesOf(const QByteArray &bytes, const QString &path)
{
    const auto version = JetHeader::version(bytes);
    if (!version)
        throw DatabaseError::unrecognizedFormat(path);
    return JetPages(bytes, jet::Format::of(*version), path);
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

    Private(const QByteArray &bytes, const QString &path)
        : pages(pagesOf(bytes, path)), codePage(jet::text::jet3CodePage(JetHeader::codePage(bytes)))
    {
    }
};

// The catalog's definition is read before the password is compared, so a
// file that is no database of the version its header names is refused as
// such.
JetRecordset::JetRecordset(const QByteArray &bytes, const QString &path, const QString &password, const QString &table)
    : d(std::make_unique<Private>(bytes, path))
{
    JetTableDefinition catalog = JetTableDefinition::read(d->pages, jet::Catalog::DefinitionPage, d->codePage);
    if (JetHeader::password(bytes, d->pages.format().version) != password)
        throw DatabaseError::notValidPassword();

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

void JetRecordset::rewindToFirstRow()
{
    if (!moveFirst())
        throw DatabaseError::noCurrentRecord();
}

bool JetRecordset::moveNext()
{
    if (d->onRow) {
        d->onRow = false;
        d->onRow = d->table->next();
    }
    return d->onRow;
}

FieldValue JetRecordset::value(const QString &column)
{
    // A name spelt as the table spells it is found without folding its case
    // into a new string, once for every cell read.
    qsizetype index = d->columnIndexes.value(column, -1);
    if (index < 0)
        index = d->columnIndexesByKey.value(JetNames::key(column), -1);
    if (index < 0)
        throw DatabaseError::itemNotFound(column);
    if (!d->onRow)
        throw DatabaseError::noCurrentRecord();
    return d->values->value(d->table->definition().columns[index], d->table->cells()[std::size_t(index)]);
}

jet::Value JetRecordset::exactValue(qsizetype index)
{
    if (index < 0 || index >= d->table->definition().columns.size())
        throw DatabaseError::itemNotFound(QString::number(index));
    if (!d->onRow)
        throw DatabaseError::noCurrentRecord();
    return d->values->exact(d->table->definition().columns[index], d->table->cells()[std::size_t(index)]);
}
