#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <memory>
#include <vector>

namespace jet::read {

// The pages of an encoded file (jet/format/encoding.h), each decoded when it
// is first asked for and kept: a reader that reads only some pages decodes
// only those, and none twice. The file must stay untouched while this
// lives; the pages handed out stay valid as long.
class EncodedPages {
public:
    EncodedPages(QByteArrayView file, int pageSize, std::uint32_t databaseKey);

    // Page `number`, decoded: a page after page 0 within the file.
    QByteArrayView page(quint32 number);
    // Where the decoded pages lie, those not decoded yet among them.
    QByteArrayView decoded() const
    {
        return QByteArrayView(m_decoded.get(), qsizetype(m_done.size()) * m_pageSize);
    }

private:
    QByteArrayView m_file;
    int m_pageSize;
    std::uint32_t m_databaseKey;
    std::unique_ptr<std::uint8_t[]> m_decoded; // as long as the file's whole pages
    std::vector<bool> m_done;
};

} // namespace jet::read
