#pragma once

#include "jet/format/format.h"
#include "jet/read/about.h"
#include "jet/read/fieldreport.h"
#include "jet/read/rules.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <optional>

namespace jet::read {

class EncodedPages;

// The pages of a Jet file held in memory, and the rows of its data pages.
// Every access is checked against the file: a page beyond its last whole
// page, a page not of the kind asked for, a row the page doesn't have or
// whose bytes lie outside the page's row area, a data page whose free space
// is not the room between its row offsets and its rows raise ReadError
// (damaged), naming the rule broken. The pages of an encoded file are
// decoded as they are first read; a plain file's are read where they lie.
class Pages {
public:
    // A row's place on its page.
    struct StoredRow {
        QByteArrayView bytes;
        bool deleted;
        bool elsewhere; // holds only the page and row where it lives
        int rowsOnPage; // the rows of its page
    };

    // `databaseKey`: the key the header holds, 0 for a plain file. The
    // file must stay untouched while the pages live, and the pages handed
    // out stay valid as long.
    Pages(QByteArrayView file, const jet::Format &format, std::uint32_t databaseKey = 0);
    ~Pages();

    const jet::Format &format() const { return m_format; }
    qint64 fileSize() const { return m_file.size(); }
    qint64 pageCount() const { return m_pageCount; }

    // Page `number`, whole; page 0, the header, is no page to read from.
    // `from`: where the pointer to it lies, the place of a refusal.
    QByteArrayView page(quint32 number, const char *from = nullptr) const;
    // A page of type `type` (jet::PageType), marked as pages are.
    QByteArrayView page(quint32 number, std::uint8_t type, const char *from = nullptr) const;
    // The rows on a data page, and one of them.
    int rowCount(QByteArrayView dataPage) const;
    StoredRow row(QByteArrayView dataPage, int row) const;
    // The same on a page whose rowCount() is `count`, taken already.
    StoredRow row(QByteArrayView dataPage, int row, int count) const;
    // The row at a page-and-row pointer, which lies at `from`.
    StoredRow row(quint32 pageAndRow, const char *from = nullptr) const;

    // The observer told of every field read through these pages; none by
    // default.
    void observe(FieldObserver *observer) { m_observer = observer; }
    FieldObserver *observer() const { return m_observer; }
    // Tells the observer, which must be set, of `size` bytes at `at`, a
    // byte of the file, or at `offset` in it.
    void report(ReadField field, const char *at, qint64 size, quint32 table = 0,
                const ColumnDefinition *column = nullptr) const;
    void reportAt(ReadField field, qint64 offset, qint64 size, quint32 table = 0,
                  const ColumnDefinition *column = nullptr) const;

    // Raises ReadError: the file breaks `rule` at `at`, a byte of the file
    // (nullptr: nowhere in particular), as `about` says.
    [[noreturn]] void refuse(Rule rule, const char *at = nullptr, const About &about = About()) const;
    // The same, at byte `byte` of page `page`.
    [[noreturn]] void refuseOnPage(Rule rule, qint64 page, int byte = -1, const About &about = About()) const;
    // The same, with what it is about as a phrase and its places (About),
    // put together apart from the caller: a check that may refuse costs the
    // path that reads no more than its test.
    template <typename... Places>
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void refuse(Rule rule, const char *at, const char *phrase,
                                                                 const Places &...places) const
    {
        refuse(rule, at, About(phrase, places...));
    }
    template <typename... Places>
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void refuseOnPage(Rule rule, qint64 page, int byte,
                                                                       const char *phrase, const Places &...places) const
    {
        refuseOnPage(rule, page, byte, About(phrase, places...));
    }

private:
    std::optional<qint64> offsetOf(const char *at) const;
    StoredRow rowOnPage(QByteArrayView dataPage, int row, int count) const;
    // Beyond the plain pages: a page of an encoded file, or none to read.
    QByteArrayView encodedPage(quint32 number, const char *from) const;

    QByteArrayView m_file;
    const jet::Format &m_format;
    qint64 m_pageCount;
    // The pages after page 0 that are read where they lie: all of a plain
    // file's, none of an encoded one's.
    quint32 m_plainPages;
    // Decodes on first use, behind the const reads; null for a plain file.
    std::unique_ptr<EncodedPages> m_encoded;
    FieldObserver *m_observer = nullptr;
};

} // namespace jet::read
