#pragma once

// glib first: mdbtools.h would include it inside extern "C", where its C++
// parts don't compile.
#include <glib.h>
#include <mdbtools.h>

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The stored bytes of memo cells, collected from the row itself or from the
// long-value pages the cell points to. Every step is checked against the
// file: a memo whose bytes can't all be found, that names a page beyond the
// end of the file or a row that isn't there, that comes back to a page, or
// whose chain holds more or less than it states, can't be read. The work is
// bounded by the file: one memo never reads a page twice, and all memos read
// through one reader together hold no more bytes than the file.
class JetMemoReader {
public:
    // `file` is the whole database that libmdb reads from `mdb`.
    JetMemoReader(MdbHandle *mdb, QByteArrayView file);

    // The bytes of the memo cell of `size` bytes at `cell`; nothing when
    // they can't be read completely.
    std::optional<QByteArray> read(const unsigned char *cell, int size);

private:
    // Row `row` of a data page: nothing when the page has no such row.
    std::optional<QByteArrayView> rowOf(const unsigned char *page, quint32 row) const;
    std::optional<QByteArrayView> row(quint32 pageAndRow);
    std::optional<QByteArray> readChain(quint32 pageAndRow, quint32 length);

    MdbHandle *m_mdb;
    QByteArrayView m_file;
    int m_pageSize;
    qint64 m_bytesLeft; // what further memos may still hold together
    qint64 m_rowsLeft;  // long-value rows further memos may still visit
};
