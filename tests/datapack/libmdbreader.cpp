/*
 * Opens the file through libmdb, binds one 64 KiB buffer per column, then copies every buffer as
 * UTF-8 text into a row of strings on each fetched row. When the file cannot be opened or the
 * table is missing, found stays false and all lists stay empty.
 */
#include "libmdbreader.h"

#include <mdbtools.h>

#include <vector>

LibmdbTable readWithLibmdb(const QString &path, const QString &tableName)
{
    LibmdbTable result;
    constexpr std::size_t bindSize = 1 << 16;
    MdbHandle *mdb = mdb_open(path.toUtf8().constData(), MDB_NOFLAGS);
    if (!mdb)
        return result;
    mdb_set_bind_size(mdb, bindSize);
    QByteArray name = tableName.toUtf8();
    MdbTableDef *table = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
    if (table) {
        result.found = true;
        mdb_read_columns(table);
        mdb_rewind_table(table);
        std::vector<std::vector<char>> values(table->num_cols, std::vector<char>(bindSize));
        for (unsigned i = 0; i < table->num_cols; ++i) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            result.columnNames << QString::fromUtf8(column->name);
            result.columnTypes << column->col_type;
            // libmdb numbers bound columns from 1, so buffer i goes to column i + 1.
            mdb_bind_column(table, int(i + 1), values[i].data(), nullptr);
        }
        while (mdb_fetch_row(table)) {
            QStringList row;
            for (const auto &value : values)
                row << QString::fromUtf8(value.data());
            result.rows << row;
        }
        mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    return result;
}
