/*
 * Decodes the pages of an encoded file lazily into one buffer sized to the file's whole pages. A
 * flag per page records whether it has been decoded. page() copies the raw page into its slot and
 * applies the database key with the page number, once per page.
 */
#include "jet/read/encodedpages.h"

#include "jet/format/encoding.h"

#include <cstring>
#include <span>

namespace jet::read {

EncodedPages::EncodedPages(QByteArrayView file, int pageSize, std::uint32_t databaseKey)
    : m_file(file),
      m_pageSize(pageSize),
      m_databaseKey(databaseKey),
      // Left uninitialised: a page is written when it is decoded.
      m_decoded(new std::uint8_t[std::size_t(file.size() / pageSize * pageSize)]),
      m_done(std::size_t(file.size() / pageSize), false)
{
}

QByteArrayView EncodedPages::page(quint32 number)
{
    // The offset is widened to 64 bits so that page number times page size cannot overflow an int.
    const qint64 start = qint64(number) * m_pageSize;
    std::uint8_t *decoded = m_decoded.get() + start;
    if (!m_done[number]) {
        std::memcpy(decoded, m_file.data() + start, std::size_t(m_pageSize));
        // The key is applied together with the page number, so identical raw pages can decode
        // differently.
        encoding::applyKey(std::span(decoded, std::size_t(m_pageSize)), m_databaseKey, number);
        m_done[number] = true;
    }
    return QByteArrayView(decoded, m_pageSize);
}

} // namespace jet::read
