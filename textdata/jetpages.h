#pragma once

#include "textdata/jetformat.h"

#include <QByteArrayView>
#include <QString>

// The pages of a Jet file held in memory, and the rows of its data pages.
// Every access is checked against the file: a page beyond its last whole
// page, a row the page doesn't have or whose bytes lie outside the page's
// row area raise Unrecognized database format (3343).
class JetPages {
public:
    // Data pages (long-value pages too) and table definition pages.
    static constexpr quint8 DataPage = 0x01;
    static constexpr quint8 DefinitionPage = 0x02;

    // A row's place on its page. The top bits of its offset are flags.
    struct Row {
        QByteArrayView bytes;
        bool deleted;
        bool elsewhere; // holds only the page and row where it lives
    };

    JetPages(QByteArrayView file, const JetFormat &format, const QString &path);

    const JetFormat &format() const { return m_format; }
    qint64 fileSize() const { return m_file.size(); }

    // Page `number`, whole; page 0, the header, is no page to read from.
    QByteArrayView page(quint32 number) const;
    // A page of type `type`.
    QByteArrayView page(quint32 number, quint8 type) const;
    // The rows on a data page, and one of them.
    int rowCount(QByteArrayView dataPage) const;
    Row row(QByteArrayView dataPage, int row) const;
    // The row at a page-and-row pointer: the page in the upper three bytes,
    // the row in the lowest.
    Row row(quint32 pageAndRow) const;

    [[noreturn]] void refuse() const;

private:
    QByteArrayView m_file;
    const JetFormat &m_format;
    QString m_path;
    qint64 m_pageCount;
};

// Little-endian numbers out of checked bytes.
namespace JetBytes {
inline quint8 u8(QByteArrayView bytes, qsizetype at) { return quint8(bytes[at]); }
quint16 u16(QByteArrayView bytes, qsizetype at);
quint32 u32(QByteArrayView bytes, qsizetype at);
}
