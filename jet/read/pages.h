#pragma once

#include "jet/format/format.h"
#include "jet/read/fieldreport.h"
#include "jet/read/rules.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace jet::read {

// The pages of a Jet file held in memory, and the rows of its data pages.
// Every access is checked against the file: a page beyond its last whole
// page, a row the page doesn't have or whose bytes lie outside the page's
// row area, a data page whose free space is not the room between its row
// offsets and its rows raise ReadError (damaged), naming the rule broken.
class Pages {
public:
    // A row's place on its page.
    struct StoredRow {
        QByteArrayView bytes;
        bool deleted;
        bool elsewhere; // holds only the page and row where it lives
        int rowsOnPage; // the rows of its page
    };

    Pages(QByteArrayView file, const jet::Format &format);

    const jet::Format &format() const { return m_format; }
    qint64 fileSize() const { return m_file.size(); }
    qint64 pageCount() const { return m_pageCount; }

    // Page `number`, whole; page 0, the header, is no page to read from.
    // `from`: where the pointer to it lies, the place of a refusal.
    QByteArrayView page(quint32 number, const char *from = nullptr) const;
    // A page of type `type` (jet::PageType).
    QByteArrayView page(quint32 number, std::uint8_t type, const char *from = nullptr) const;
    // The rows on a data page, and one of them.
    int rowCount(QByteArrayView dataPage) const;
    StoredRow row(QByteArrayView dataPage, int row) const;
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
    [[noreturn]] void refuse(Rule rule, const char *at = nullptr, const QString &about = {}) const;
    // The same, at byte `byte` of page `page`.
    [[noreturn]] void refuseOnPage(Rule rule, qint64 page, int byte = -1, const QString &about = {}) const;

private:
    QByteArrayView m_file;
    const jet::Format &m_format;
    qint64 m_pageCount;
    FieldObserver *m_observer = nullptr;
};

} // namespace jet::read
