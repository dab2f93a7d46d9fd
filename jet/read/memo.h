#pragma once

#include "jet/read/pages.h"

#include <QByteArray>
#include <QByteArrayView>

// The stored bytes of memo cells, collected from the row itself or from the
// long-value rows the cell points to. Every step is checked against the
// file: a memo whose bytes can't all be found, that names a page beyond the
// end of the file or a row that isn't there, that comes back to a row it
// has read, or whose chain holds more or less than it states, raises
// Unrecognized database format (3343). The work is bounded by the file: all memos read through one reader
// until it starts again together hold no more bytes than the file, and visit
// no more long-value rows than it can hold.
class JetMemoReader {
public:
    explicit JetMemoReader(const JetPages &pages);

    // The bytes of the memo cell `cell`. Bytes that lie in the file whole
    // are not copied.
    QByteArray read(QByteArrayView cell);

    // The table is read again from its start: the budget is whole again.
    void startAgain();

private:
    QByteArray readChain(quint32 pageAndRow, quint32 length);

    const JetPages &m_pages;
    qint64 m_bytesLeft = 0;
    qint64 m_rowsLeft = 0;
};
