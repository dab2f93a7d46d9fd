#pragma once

#include "jet/read/pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <unordered_map>

// The stored bytes of memo and OLE cells, collected from the row itself or
// from the long-value rows the cell points to. A pointer is followed only
// to a live row (neither deleted nor kept elsewhere) on a long-value page of
// the file, and each long-value row belongs to the one cell that first read
// it: a second cell that names it, or a chain that comes back to it, raises
// Unrecognized database format (3343), as does a memo whose bytes can't all
// be found or whose chain holds more or less than it states.
class JetMemoReader {
public:
    explicit JetMemoReader(const JetPages &pages);

    // The bytes of the memo cell `cell`, which lies in the file. Bytes that
    // lie in the file whole are not copied.
    QByteArray read(QByteArrayView cell);

    // The table is read again from its start.
    void startAgain() { m_readers.clear(); }

private:
    QByteArray readChain(quint32 pageAndRow, quint32 length, const char *cell);
    QByteArrayView longValueRow(quint32 pageAndRow, const char *cell);

    const JetPages &m_pages;
    // Each long-value row read so far, and the cell that read it.
    std::unordered_map<quint32, const char *> m_readers;
};
