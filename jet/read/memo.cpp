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

JetMemoReader::JetMemoReader(const JetPages &pages) : m_pages(pages) {}

QByteArray JetMemoReader::read(QByteArrayView cell)
{
    if (cell.isEmpty())
        return QByteArray("");
    if (cell.size() < Memo::CellSize)
        m_pages.refuse();
    const quint32 word = bytes::u32(cell, 0);
    const quint32 length = word & Memo::LengthMask;
    if (length > m_pages.fileSize())
        m_pages.refuse();

    switch (word & Memo::KindMask) {
    case Memo::InRow:
        if (length != quint32(cell.size() - Memo::CellSize))
            m_pages.refuse();
        return unchanged(cell.sliced(Memo::CellSize));
    case Memo::OnePage: {
        const QByteArrayView data = longValueRow(bytes::u32(cell, Memo::DataPointer), cell.data());
        if (data.size() != qsizetype(length))
            m_pages.refuse();
        return unchanged(data);
    }
    case Memo::PageChain:
        // A chain of length 0 is no memo Access writes.
        if (length == 0)
            m_pages.refuse();
        return readChain(bytes::u32(cell, Memo::DataPointer), length, cell.data());
    default:
        m_pages.refuse();
    }
}

// Links may share a page; no link is read twice.
QByteArray JetMemoReader::readChain(quint32 pageAndRow, quint32 length, const char *cell)
{
    QByteArray chain;
    chain.reserve(length);
    std::unordered_set<quint32> linksRead;
    do {
        if (!linksRead.insert(pageAndRow).second)
            m_pages.refuse();
        const QByteArrayView link = longValueRow(pageAndRow, cell);
        if (link.size() < Memo::LinkSize || chain.size() + link.size() - Memo::LinkSize > qsizetype(length))
            m_pages.refuse();
        chain.append(link.sliced(Memo::LinkSize));
        pageAndRow = bytes::u32(link, 0);
    } while (pageAndRow != 0);
    if (chain.size() != qsizetype(length))
        m_pages.refuse();
    return chain;
}

// Long-value pages are data pages that carry the tag "LVAL" in place of
// their table; Access marks a long-value row it no longer needs deleted.
QByteArrayView JetMemoReader::longValueRow(quint32 pageAndRow, const char *cell)
{
    const QByteArrayView page = m_pages.page(pageOf(pageAndRow), PageType::Data);
    if (bytes::u32(page, DataPage::Owner) != DataPage::LongValueOwner)
        m_pages.refuse();
    const JetPages::Row row = m_pages.row(page, rowOf(pageAndRow));
    if (row.deleted || row.elsewhere)
        m_pages.refuse();
    const auto [reader, first] = m_readers.try_emplace(pageAndRow, cell);
    if (!first && reader->second != cell)
        m_pages.refuse();
    return row.bytes;
}
