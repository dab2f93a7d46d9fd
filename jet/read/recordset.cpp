#include "jet/read/recordset.h"

#include "jet/format/codes.h"
#include "jet/read/catalog.h"
#include "jet/read/jetfile.h"
#include "jet/read/names.h"
#include "jet/read/readerror.h"
#include "jet/read/tablescan.h"
#include "jet/read/values.h"

#include <QHash>
#include <optional>
#include <stdexcept>

namespace jet::read {

struct Recordset::Private {
    JetFile file;
    const Pages &pages;
    int codePage; // of Jet 3 text
    std::optional<TableScan> table;
    std::optional<ValueReader> values;
    QHash<QString, qsizetype> columnIndexes;        // column name as the table has it -> index
    QHash<QString, qsizetype> columnIndexesByKey;   // the same by nameKey()
    // The name asked for last and what it found: a loader asks for the same
    // column row after row.
    QString lastColumn;
    std::optional<qsizetype> lastIndex;
    bool onRow = false;
    QString tableName; // as asked for, named in a refusal of its rows

    Private(const QByteArray &bytes, const QString &password)
        : file(bytes, password), pages(file.pages), codePage(file.codePage)
    {
    }

    const ColumnDefinition &column(qsizetype index) const
    {
        const QList<ColumnDefinition> &columns = table->definition().columns;
        if (index < 0 || index >= columns.size())
            throw std::out_of_range("no such column");
        return columns[index];
    }

    const Cell &cell(qsizetype index) const
    {
        column(index);
        if (!onRow)
            throw std::out_of_range("no current row");
        return table->cells()[std::size_t(index)];
    }
};

Recordset::Recordset(const QByteArray &bytes, const QString &password, const QString &table)
    : d(std::make_unique<Private>(bytes, password))
{
    d->file.openTable(d->table, table);
    d->tableName = table;
    d->values.emplace(d->pages, d->codePage, d->table->memos());
    const QList<ColumnDefinition> &columns = d->table->definition().columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        d->columnIndexes.insert(columns[i].name, i);
        d->columnIndexesByKey.insert(nameKey(columns[i].name), i);
    }
}

Recordset::~Recordset() = default;

QStringList Recordset::columnNames() const
{
    QStringList names;
    for (const ColumnDefinition &column : d->table->definition().columns)
        names << column.name;
    return names;
}

// A row that fails its check is no current row.
bool Recordset::moveFirst()
{
    d->onRow = false;
    d->table->rewind();
    d->onRow = inTable(d->tableName, [&] { return d->table->next(); });
    return d->onRow;
}

bool Recordset::moveNext()
{
    if (d->onRow) {
        d->onRow = false;
        d->onRow = inTable(d->tableName, [&] { return d->table->next(); });
    }
    return d->onRow;
}

std::optional<qsizetype> Recordset::columnIndex(const QString &column) const
{
    if (column == d->lastColumn && !d->lastColumn.isNull())
        return d->lastIndex;
    // A name spelt as the table spells it is found without folding its case
    // into a new string, once for every cell read.
    qsizetype index = d->columnIndexes.value(column, -1);
    if (index < 0)
        index = d->columnIndexesByKey.value(nameKey(column), -1);
    d->lastColumn = column;
    d->lastIndex = index < 0 ? std::nullopt : std::optional(index);
    return d->lastIndex;
}

qsizetype Recordset::columnCount() const
{
    return d->table->definition().columns.size();
}

jet::ColumnType Recordset::columnType(qsizetype index) const
{
    return d->column(index).type;
}

bool Recordset::onRow() const
{
    return d->onRow;
}

bool Recordset::isNull(qsizetype index) const
{
    return d->cell(index).isNull;
}

Value Recordset::value(qsizetype index)
{
    return inTable(d->tableName, [&] { return d->values->value(d->column(index), d->cell(index)); });
}

} // namespace jet::read
