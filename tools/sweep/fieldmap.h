#pragma once

#include "jet/format/codes.h"
#include "jet/format/format.h"
#include "jet/read/fieldreport.h"

#include <QByteArray>
#include <QString>
#include <set>
#include <vector>

// The fields of a sound Jet file, each byte named by the field it lies in,
// as the reader tells them while it reads the file (jet/read/fieldreport.h):
// the header, the catalog's definition and rows, the definition of every
// table the catalog names, and the rows, usage map and long values of one
// table, each data page's row count, free space and row offsets among them.
// A byte of a page the reader reads rows from that no field holds is one
// the reader doesn't read.
namespace sweep {

// The fields the list of changes that make another consistent table names
// (listedfields.h); every other field is Other.
enum class FieldKind {
    Other,
    ColumnType,
    ColumnLength,
    ColumnName,
    CatalogName,
    CatalogType,
    CatalogParent,
    HeaderCodePage,
    RowOffset,
    RowCell,
    LongValue,
    NullMask,
    VariableOffsets,
};

const char *fieldKindName(FieldKind kind);

struct Field {
    qsizetype start = 0;
    qsizetype size = 0;
    QString name;
    FieldKind kind = FieldKind::Other;
    jet::ColumnType type{}; // of the column it belongs to
    quint32 page = 0;       // the page it lies on
};

class FieldMap {
public:
    FieldMap(const QByteArray &file, const QString &table);

    const jet::Format &format() const { return *m_format; }
    // The code page the reader reads Jet 3 text in.
    int codePage() const { return m_codePage; }
    // The field a byte lies in, the innermost where fields nest; nullptr
    // where the reader reads nothing.
    const Field *at(qsizetype offset) const;
    const std::vector<Field> &fields() const { return m_fields; }

    // The pages a table definition runs over, the first first.
    const std::vector<quint32> &tableDefinition() const { return m_tableDefinition; }
    const std::vector<quint32> &catalogDefinition() const { return m_catalogDefinition; }
    // Every page without rows: the header page and the definition pages.
    std::vector<quint32> pagesWithoutRows() const;
    // The data pages of the catalog, and those of the table and its long
    // values, in the order the reader first reads them.
    const std::vector<quint32> &catalogPages() const { return m_catalogPages; }
    const std::vector<quint32> &tablePages() const { return m_tablePages; }
    const std::vector<quint32> &longValuePages() const { return m_longValuePages; }
    // The bytes of the table's catalog row.
    qsizetype catalogRowStart() const { return m_catalogRowStart; }
    qsizetype catalogRowEnd() const { return m_catalogRowEnd; }
    // Every byte of `pages` and of the table's catalog row, in file order.
    std::vector<qsizetype> bytesOfPagesAndCatalogRow(const std::vector<quint32> &pages) const;
    // Every byte of `pages`, in file order.
    std::vector<qsizetype> bytesOfPages(const std::vector<quint32> &pages) const;
    // A byte of a page whose rows the reader reads that no field holds.
    bool unread(qsizetype offset) const;

private:
    struct Told;
    void addFields(const std::vector<Told> &told, const QString &table, quint32 tablePage);

    QByteArray m_file;
    const jet::Format *m_format = nullptr;
    int m_codePage = 0;
    std::vector<Field> m_fields;
    std::vector<int> m_fieldAt; // per byte of the file: the innermost field's index, -1 for none
    std::vector<quint32> m_tableDefinition;
    std::vector<quint32> m_catalogDefinition;
    std::vector<quint32> m_definitionPages;
    std::vector<quint32> m_catalogPages;
    std::vector<quint32> m_tablePages;
    std::vector<quint32> m_longValuePages;
    std::set<quint32> m_pagesWithRows;
    qsizetype m_catalogRowStart = 0;
    qsizetype m_catalogRowEnd = 0;
};

} // namespace sweep
