/*
 * Reads a whole table with mdbtools' bound-column interface: open the file, read the catalog, look
 * the table up by name, bind one buffer per column, then fetch rows until none is left. Each
 * failing step sets error and returns early, and the two deleters below release the handle and the
 * table definition on every path.
 */
#include "tests/common/libmdbtable.h"

#include <QFile>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace {

// Size of each column's buffer, also passed to mdb_set_bind_size so that libmdb's bound-value
// limit matches the buffers.
constexpr size_t bindSize = 65536;

struct HandleCloser {
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};
struct TableFreer {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

} // namespace

LibmdbTable readWithLibmdb(const QString &file, const QString &table)
{
    LibmdbTable result;
    const std::unique_ptr<MdbHandle, HandleCloser> mdb(
        mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb) {
        result.error = QStringLiteral("libmdb cannot open %1").arg(file);
        return result;
    }
    mdb_set_bind_size(mdb.get(), bindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        result.error = QStringLiteral("libmdb cannot read the catalog of %1").arg(file);
        return result;
    }
    QByteArray name = table.toUtf8();
    const std::unique_ptr<MdbTableDef, TableFreer> def(
        mdb_read_table_by_name(mdb.get(), name.data(), MDB_TABLE));
    if (!def) {
        result.error = QStringLiteral("libmdb finds no table %1 in %2").arg(table, file);
        return result;
    }
    // The columns must be read before num_cols and the columns array are used, and the table
    // rewound before the first fetch.
    mdb_read_columns(def.get());
    mdb_rewind_table(def.get());

    const int columnCount = static_cast<int>(def->num_cols);
    std::vector<std::vector<char>> values(columnCount, std::vector<char>(bindSize));
    std::vector<int> lengths(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, c));
        result.columns.append(QString::fromUtf8(column->name));
        result.columnTypes.append(column->col_type);
        // libmdb numbers bound columns from 1.
        mdb_bind_column(def.get(), c + 1, values[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(def.get())) {
        QStringList row;
        for (int c = 0; c < columnCount; ++c)
            row.append(lengths[c] == 0 ? QString()
                                       : QString::fromUtf8(values[c].data(), lengths[c]));
        result.rows.append(row);
    }
    return result;
}
