#include "textdata/jetmemo.h"

#include <unordered_set>

namespace {

// A memo cell: a 32-bit word of length and kind, the page and row of its
// data, 4 bytes more; the text follows when it is kept in the row itself.
constexpr int MemoCellSize = 12;
constexpr quint32 KindMask = 0xC0000000;
constexpr quint32 InRow = 0x80000000;
constexpr quint32 OnePage = 0x40000000;
constexpr quint32 PageChain = 0x00000000;
constexpr quint32 LengthMask = 0x3FFFFFFF;
// A link of a chain: the next page and row, before the piece of text.
constexpr int LinkSize = 4;

QByteArray unchanged(QByteArrayView bytes)
{
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}

} // namespace

JetMemoReader::JetMemoReader(const JetPages &pages) : m_pages(pages)
{
    startAgain();
}

void JetMemoReader::startAgain()
{
    m_bytesLeft = m_pages.fileSize();
    m_rowsLeft = m_pages.fileSize() / LinkSize;
}

QByteArray JetMemoReader::read(QByteArrayView cell)
{
    if (cell.isEmpty())
        return QByteArray("");
    if (cell.size() < MemoCellSize)
        m_pages.refuse();
    const quint32 word = JetBytes::u32(cell, 0);
    const quint32 length = word & LengthMask;
    if (length > m_bytesLeft)
        m_pages.refuse();
    m_bytesLeft -= length;

    switch (word & KindMask) {
    case InRow:
        if (length != quint32(cell.size() - MemoCellSize))
            m_pages.refuse();
        return unchanged(cell.sliced(MemoCellSize));
    case OnePage: {
        if (--m_rowsLeft < 0)
            m_pages.refuse();
        const QByteArrayView data = m_pages.row(JetBytes::u32(cell, 4)).bytes;
        if (data.size() != qsizetype(length))
            m_pages.refuse();
        return unchanged(data);
    }
    case PageChain:
        // A chain of length 0 is no memo Access writes.
        if (length == 0)
            m_pages.refuse();
        return readChain(JetBytes::u32(cell, 4), length);
    default:
        m_pages.refuse();
    }
}

// Links may share a page; no link is read twice.
QByteArray JetMemoReader::readChain(quint32 pageAndRow, quint32 length)
{
    QByteArray bytes;
    bytes.reserve(length);
    std::unordered_set<quint32> linksRead;
    do {
        if (!linksRead.insert(pageAndRow).second || --m_rowsLeft < 0)
            m_pages.refuse();
        const QByteArrayView link = m_pages.row(pageAndRow).bytes;
        if (link.size() < LinkSize || bytes.size() + link.size() - LinkSize > qsizetype(length))
            m_pages.refuse();
        bytes.append(link.sliced(LinkSize));
        pageAndRow = JetBytes::u32(link, 0);
    } while (pageAndRow != 0);
    if (bytes.size() != qsizetype(length))
        m_pages.refuse();
    return bytes;
}
