#pragma once

#include "jet/format/codes.h"
#include "jet/format/format.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The fields of a sound Jet file, each byte named by the field it lies in,
// found with the format's own tables (jet/format): the header page, every
// table definition, the catalog row of one table, and the header, row
// offsets and free area of every data page. Row data is no field.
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
    // The field a byte lies in; nullptr in row data.
    const Field *at(qsizetype offset) const;
    const std::vector<Field> &fields() const { return m_fields; }

    // The pages a table definition runs over, the first first.
    const std::vector<quint32> &tableDefinition() const { return m_tableDefinition; }
    const std::vector<quint32> &catalogDefinition() const { return m_catalogDefinition; }
    // Every page without rows: the header page and the definition pages.
    std::vector<quint32> pagesWithoutRows() const;
    // The data pages of the catalog.
    const std::vector<quint32> &catalogPages() const { return m_catalogPages; }
    // The bytes of the table's catalog row.
    qsizetype catalogRowStart() const { return m_catalogRow.start; }
    qsizetype catalogRowEnd() const { return m_catalogRow.start + m_catalogRow.size; }
    // Every byte of `pages` and of the table's catalog row, in file order.
    std::vector<qsizetype> bytesOfPagesAndCatalogRow(const std::vector<quint32> &pages) const;
    // Bytes of a data page that no reader reads: its header's unknown
    // bytes, and the room between its row offsets and its rows.
    bool unread(qsizetype offset) const;

private:
    void add(qsizetype start, qsizetype size, const QString &name, FieldKind kind = FieldKind::Other,
             jet::ColumnType type = {});
    void addHeaderPage();
    std::vector<quint32> addDefinition(quint32 page, const QString &what);
    void addDataPage(quint32 page);
    void addCatalogRow(const QString &table);

    QByteArray m_file;
    const jet::Format *m_format;
    std::vector<Field> m_fields; // sorted by start, none overlapping
    std::vector<quint32> m_tableDefinition;
    std::vector<quint32> m_catalogDefinition;
    std::vector<quint32> m_definitionPages;
    std::vector<quint32> m_catalogPages;
    Field m_catalogRow;
    std::vector<bool> m_unread; // per byte of the file
};

} // namespace sweep
