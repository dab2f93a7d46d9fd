/*
 * Wraps a Jet recordset so that every reader exception leaves as a numbered FatalError. The
 * constructor's try block catches failures while opening, and translated() wraps each later read
 * that can throw. value() checks the column, the current row and the type before it reads, then
 * converts through fieldValue(); exactValue() returns the reader's value unconverted.
 */
#include "database/databasetable.h"

#include "database/databaseerror.h"


namespace {

// The types whose values the loaders' conversions take.
bool isTextOrNumber(jet::ColumnType type)
{
    switch (type) {
    case jet::ColumnType::Boolean:
    case jet::ColumnType::Byte:
    case jet::ColumnType::Integer:
    case jet::ColumnType::LongInteger:
    case jet::ColumnType::Currency:
    case jet::ColumnType::Single:
    case jet::ColumnType::Double:
    case jet::ColumnType::DateTime:
    case jet::ColumnType::Numeric:
    case jet::ColumnType::Text:
    case jet::ColumnType::Memo:
        return true;
    // Every other kind, the byte kinds among them, falls here, so value() refuses it with Type
    // mismatch.
    default:
        return false;
    }
}

} // namespace

DatabaseTable::DatabaseTable(const QByteArray &bytes, const QString &path, const QString &password,
                             const QString &table)
try : m_path(path), m_rows(bytes, password, table) {
} catch (const jet::read::ReadError &error) {
    throw databaseError(error, path);
}

template <typename Read>
auto DatabaseTable::translated(Read &&read)
{
    try {
        return read();
    } catch (const jet::read::ReadError &error) {
        throw databaseError(error, m_path);
    }
}

QStringList DatabaseTable::columnNames() const
{
    return m_rows.columnNames();
}

bool DatabaseTable::moveFirst()
{
    return translated([&] { return m_rows.moveFirst(); });
}

void DatabaseTable::rewindToFirstRow()
{
    if (!moveFirst())
        throw DatabaseError::noCurrentRecord();
}

bool DatabaseTable::moveNext()
{
    return translated([&] { return m_rows.moveNext(); });
}

FieldValue DatabaseTable::value(const QString &column)
{
    const std::optional<qsizetype> index = m_rows.columnIndex(column);
    if (!index)
        throw DatabaseError::itemNotFound(column);
    if (!m_rows.onRow())
        throw DatabaseError::noCurrentRecord();
    // A Null cell passes whatever its column's type, so it comes back as Null; the type check only
    // stops cells that hold a value.
    if (!m_rows.isNull(*index) && !isTextOrNumber(m_rows.columnType(*index)))
        throw FatalError::typeMismatch();
    return fieldValue(translated([&] { return m_rows.value(*index); }));
}

jet::read::Value DatabaseTable::exactValue(qsizetype index)
{
    if (index < 0 || index >= m_rows.columnCount())
        throw DatabaseError::itemNotFound(QString::number(index));
    if (!m_rows.onRow())
        throw DatabaseError::noCurrentRecord();
    return translated([&] { return m_rows.value(index); });
}
