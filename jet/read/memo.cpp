#include "jet/read/memo.h"

#include "jet/format/bytes.h"
#include "jet/format/codes.h"

#include <unordered_set>

using namespace jet;

namespace {

QByteArray unchanged(QByteArrayView stored)
{
    return QByteArray::fromRawData(stored.data(), stored.size());
}

} // namespace

JetMemoReader::JetMemoReader(const JetPages &pages) : m_pages(pages)
{
    startAgain();
}

void JetMemoReader::startAgain()
{
    m_bytesLeft = m_pages.fileSize();
    m_rowsLeft = m_pages.fileSize() / Memo::LinkSize;
}

QByteArray JetMemoReader::read(QByteArrayView cell)
{
    if (cell.isEmpty())
        return QByteArray("");
    if (cell.size() < Memo::CellSize)
        m_pages.refuse();
    const quint32 word = bytes::u32(cell, 0);
    const quint32 length = word & Memo::LengthMask;
    if (length > m_bytesLeft)
        m_pages.refuse();
    m_bytesLeft -= length;

    switch (word & Memo::KindMask) {
    case Memo::InRow:
        if (length != quint32(cell.size() - Memo::CellSize))
            m_pages.refuse();
        return unchanged(cell.sliced(Memo::CellSize));
    case Memo::OnePage: {
        if (--m_rowsLeft < 0)
            m_pages.refuse();
        const QByteArrayView data = m_pages.row(bytes::u32(cell, Memo::DataPointer)).bytes;
        if (data.size() != qsizetype(length))
            m_pages.refuse();
        return unchanged(data);
    }
    case Memo::PageChain:
        // A chain of length 0 is no memo Access writes.
        if (length == 0)
            m_pages.refuse();
        return readChain(bytes::u32(cell, Memo::DataPointer), length);
    default:
        m_pages.refuse();
    }
}

// Links may share a page; no link is read twice.
QByteArray JetMemoReader::readChain(quint32 pageAndRow, quint32 length)
{
    QByteArray chain;
    chain.reserve(length);
    std::unordered_set<quint32> linksRead;
    do {
        if (!linksRead.insert(pageAndRow).second || --m_rowsLeft < 0)
            m_pages.refuse();
        const QByteArrayView link = m_pages.row(pageAndRow).bytes;
        if (link.size() < Memo::LinkSize || chain.size() + link.size() - Memo::LinkSize > qsizetype(length))
            m_pages.refuse();
        chain.append(link.sliced(Memo::LinkSize));
        pageAndRow = bytes::u32(link, 0);
    } while (pageAndRow != 0);
    if (chain.size() != qsizetype(length))
        m_pages.refuse();
    return chain;
}
