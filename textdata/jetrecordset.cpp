#include "textdata/jetrecordset.h"

#include "textdata/fatalerror.h"
#include "textdata/jetheader.h"
#include "textdata/jetmemo.h"
#include "textdata/jetstructurecheck.h"
#include "textdata/jettext.h"

#include <QHash>
#include <QLocale>
#include <QtEndian>
#include <array>
#include <cstdlib>
#include <mdbtools.h>

namespace {

// Row offsets on a data page carry flags in their top bits.
constexpr int RowOffsetMask = 0x1FFF;
// The catalog's definition page, and the part of an object id that names
// the definition page of the object.
constexpr unsigned long CatalogPage = 2;
constexpr quint32 ObjectPageMask = 0x00FFFFFF;

// libmdb takes its text encodings from the environment when a database is
// opened: Jet 3 text is in the code page of the machine that wrote it,
// Windows Turkish here, and every name is handed over as UTF-8. The cells'
// texts are decoded here, whole, from the bytes the file stores.
void setLibraryEncodings()
{
    static const bool done = [] {
        ::setenv("MDB_JET3_CHARSET", "CP1254", 1);
        ::setenv("MDBICONV", "UTF-8", 1);
        return true;
    }();
    Q_UNUSED(done);
}

// A C string that libmdb allocated, released with it.
QString takeUtf8(char *text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

} // namespace

struct JetRecordset::Private {
    QString path;
    QByteArrayView file;
    MdbHandle *mdb = nullptr;
    std::optional<JetMemoReader> memos;
    MdbCatalogEntry entry{}; // the table being read; its definition points here
    MdbTableDef *table = nullptr;
    std::array<MdbField, MDB_MAX_COLS> fields{}; // the current row's, one per column
    bool onRow = false;
    quint64 rowsFetched = 0; // since the table was opened or rewound
    QHash<QString, int> columnIndexes; // column name in lower case -> index

    ~Private()
    {
        mdb_free_tabledef(table);
        mdb_close(mdb);
    }

    FatalError malformed() const { return DatabaseError::unrecognizedFormat(path); }

    // Opens the table whose definition is on `definitionPage`, before its
    // first row.
    void openTable(const QString &name, unsigned long definitionPage)
    {
        closeTable();
        entry = MdbCatalogEntry{};
        entry.mdb = mdb;
        entry.object_type = MDB_TABLE;
        entry.table_pg = definitionPage;
        qstrncpy(entry.object_name, name.toUtf8().constData(), sizeof entry.object_name);
        table = mdb_read_table(&entry);
        if (!table || !JetStructureCheck::tableCanBeWalked(table, file))
            throw malformed();
        readColumns();
        rewind();
    }

    void rewind()
    {
        mdb_rewind_table(table);
        rowsFetched = 0;
    }

    void closeTable()
    {
        mdb_free_tabledef(table);
        table = nullptr;
        columnIndexes.clear();
        onRow = false;
    }

    // The catalog is a table like any other: MSysObjects, defined on page 2,
    // one row per database object. It is read here with the same row reader
    // as the data, for the three columns that find a table. libmdb's own
    // catalog reader also parses the property blob of every object, and
    // loops for ever on a malformed one.
    unsigned long findTablePage(const QString &name)
    {
        openTable(QStringLiteral("MSysObjects"), CatalogPage);
        const int idColumn = catalogColumn("Id", MDB_LONGINT);
        const int nameColumn = catalogColumn("Name", MDB_TEXT);
        const int typeColumn = catalogColumn("Type", MDB_INT);
        while ((onRow = fetch())) {
            const FieldValue type = decode(columnAt(typeColumn), field(typeColumn));
            const FieldValue objectName = decode(columnAt(nameColumn), field(nameColumn));
            if (type != FieldValue(double(MDB_TABLE)) || !std::holds_alternative<QString>(objectName)
                || std::get<QString>(objectName).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const FieldValue id = decode(columnAt(idColumn), field(idColumn));
            if (!std::holds_alternative<double>(id))
                throw malformed();
            return quint32(qint32(std::get<double>(id))) & ObjectPageMask;
        }
        throw DatabaseError::tableNotFound(name);
    }

    // The index of a column of the catalog, which must have its usual type.
    int catalogColumn(const char *name, int type) const
    {
        const int index = columnIndexes.value(QString::fromLatin1(name).toLower(), -1);
        if (index < 0 || columnAt(index).col_type != type)
            throw malformed();
        return index;
    }

    const MdbColumn &columnAt(int index) const
    {
        return *static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, index));
    }

    void readColumns()
    {
        if (table->num_cols == 0 || table->num_cols > MDB_MAX_COLS)
            throw malformed();
        GPtrArray *columns = mdb_read_columns(table);
        if (!columns || columns->len != table->num_cols)
            throw malformed();
        for (guint i = 0; i < columns->len; ++i) {
            const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(columns, i));
            columnIndexes.insert(QString::fromUtf8(column->name).toLower(), int(i));
        }
    }

    // Reads the next row and splits it into its cells. libmdb ends a table
    // at a data page it can't read as it ends it after the last row; the
    // row count of the table's definition tells the two apart.
    bool fetch()
    {
        if (!mdb_fetch_row(table)) {
            if (rowsFetched < table->num_rows)
                throw malformed();
            return false;
        }
        ++rowsFetched;
        int start = 0;
        size_t length = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &length) != 0)
            throw malformed();
        // libmdb fills one cell for each column of the table, at the
        // column's index: a row written before a column was added stores
        // fewer columns, and those it leaves out read as Null. A row libmdb
        // can't split never gets here (mdb_fetch_row passes over it, and the
        // walk ends short of the row count); the refusal guards against that
        // changing, as the cells would then be half filled.
        if (mdb_crack_row(table, start & RowOffsetMask, length, fields.data()) < 0)
            throw malformed();
        return true;
    }

    const MdbField &field(int columnIndex) const { return fields[std::size_t(columnIndex)]; }

    QString text(QByteArrayView stored) const;

    FieldValue decode(const MdbColumn &column, const MdbField &cell)
    {
        // A yes/no column keeps its value in the null bit: True is -1.
        if (column.col_type == MDB_BOOL)
            return cell.is_null ? 0.0 : -1.0;
        if (cell.is_null)
            return {};

        const auto need = [&](int size) {
            if (cell.start < 0 || cell.siz < size || cell.start + cell.siz > mdb->fmt->pg_size)
                throw malformed();
            return mdb->pg_buf + cell.start;
        };
        switch (column.col_type) {
        case MDB_BYTE:
            return double(*need(1));
        case MDB_INT:
            return double(qFromLittleEndian<qint16>(need(2)));
        case MDB_LONGINT:
            return double(qFromLittleEndian<qint32>(need(4)));
        case MDB_FLOAT:
            return double(qFromLittleEndian<float>(need(4)));
        case MDB_DOUBLE:
        case MDB_DATETIME:
            return qFromLittleEndian<double>(need(8));
        case MDB_MONEY:
            return double(qFromLittleEndian<qint64>(need(8))) / 10000.0;
        case MDB_NUMERIC: {
            need(17);
            bool ok = false;
            const double number = QLocale::c().toDouble(
                takeUtf8(mdb_numeric_to_string(mdb, cell.start, column.col_scale, column.col_prec)), &ok);
            if (!ok)
                throw malformed();
            return number;
        }
        case MDB_TEXT:
            return text(QByteArrayView(need(0), cell.siz));
        case MDB_MEMO: {
            const auto stored = memos->read(need(0), cell.siz);
            if (!stored)
                throw malformed();
            return text(*stored);
        }
        default: // binary, OLE object, replication id: no text, no number
            throw FatalError::typeMismatch();
        }
    }
};

QString JetRecordset::Private::text(QByteArrayView stored) const
{
    return JetText::decode(stored, mdb->f->jet_version == MDB_VER_JET3);
}

JetRecordset::JetRecordset(const QByteArray &bytes, const QString &path, const QString &password, const QString &table)
    : d(std::make_unique<Private>())
{
    d->path = path;
    d->file = bytes;
    const auto version = JetHeader::version(bytes);
    if (!version)
        throw d->malformed();
    if (JetHeader::password(bytes, *version) != password)
        throw DatabaseError::notValidPassword();

    setLibraryEncodings();
    // Opened without MDB_WRITABLE, libmdb only reads through the pointer.
    d->mdb = mdb_open_buffer(const_cast<char *>(bytes.constData()), size_t(bytes.size()), MDB_NOFLAGS);
    if (!d->mdb)
        throw d->malformed();
    d->memos.emplace(d->mdb, d->file);

    d->openTable(table, d->findTablePage(table));
}

JetRecordset::~JetRecordset() = default;

void JetRecordset::rewindToFirstRow()
{
    d->rewind();
    d->onRow = d->fetch();
    if (!d->onRow)
        throw DatabaseError::noCurrentRecord();
}

void JetRecordset::moveNext()
{
    if (d->onRow)
        d->onRow = d->fetch();
}

FieldValue JetRecordset::value(const QString &column)
{
    const int index = d->columnIndexes.value(column.toLower(), -1);
    if (index < 0)
        throw DatabaseError::itemNotFound(column);
    if (!d->onRow)
        throw DatabaseError::noCurrentRecord();
    const auto *definition = static_cast<MdbColumn *>(g_ptr_array_index(d->table->columns, index));
    return d->decode(*definition, d->field(index));
}
