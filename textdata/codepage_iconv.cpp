/*
 * Decodes and encodes Windows code pages through one 256-entry byte-to-character table per code
 * page, built once through iconv, plus a reverse hash over its defined characters. tableOf builds
 * and caches each table under a mutex, and decode and encode only look it up, so a successful
 * result has one UTF-16 unit per byte.
 */
#include "textdata/codepage.h"

#include <QHash>
#include <QMutex>
#include <array>
#include <iconv.h>
#include <memory>

// Each code page is turned into a table of its 256 characters once, through
// iconv, byte by byte; decoding and encoding then only look up the table.

namespace {

constexpr char16_t Undefined = 0xFFFD;

struct Table {
    std::array<char16_t, 256> characters;
    QHash<char16_t, char> bytes; // the other way round, for the defined ones
};

// The character iconv gives for one byte; U+FFFD when it gives none, or more
// than one.
char16_t characterOf(iconv_t converter, unsigned char byte)
{
    char in = char(byte);
    char16_t out[4];
    char *inPointer = &in;
    size_t inLeft = 1;
    auto *outPointer = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // The call without input flushes what the converter still holds; any result other than exactly
    // one UTF-16 unit, such as a surrogate pair filling 4 of the 8 output bytes, counts as
    // undefined.
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == size_t(-1)
        || iconv(converter, nullptr, nullptr, &outPointer, &outLeft) == size_t(-1))
        return Undefined;
    return sizeof out - outLeft == sizeof(char16_t) ? out[0] : Undefined;
}

std::unique_ptr<Table> makeTable(int codePage)
{
    auto table = std::make_unique<Table>();
    table->characters.fill(Undefined);
    const QByteArray name = "CP" + QByteArray::number(codePage);
    const iconv_t converter = iconv_open("UTF-16LE", name.constData());
    // An unknown code page leaves every byte U+FFFD and the reverse hash empty, so encoding any
    // non-empty text fails.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return table;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = characterOf(converter, (unsigned char)byte);
        table->characters[std::size_t(byte)] = character;
        // When two bytes give the same character, the higher byte wins.
        if (character != Undefined)
            table->bytes.insert(character, char(byte));
    }
    iconv_close(converter);
    return table;
}

const Table &tableOf(int codePage)
{
    static QMutex guard;
    static QHash<int, std::shared_ptr<const Table>> tables;
    const QMutexLocker locker(&guard);
    // The Table is never freed or moved, so the reference stays valid after the lock is released
    // and through any rehash.
    std::shared_ptr<const Table> &table = tables[codePage];
    if (!table)
        table = makeTable(codePage);
    return *table;
}

} // namespace

QString CodePage::decode(int windowsCodePage, QByteArrayView bytes)
{
    const Table &table = tableOf(windowsCodePage);
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table.characters[quint8(bytes[i])];
    return text;
}

std::optional<QByteArray> CodePage::encode(int windowsCodePage, const QString &text)
{
    const Table &table = tableOf(windowsCodePage);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto found = table.bytes.constFind(text[i].unicode());
        if (found == table.bytes.constEnd())
            return std::nullopt;
        bytes[i] = *found;
    }
    return bytes;
}
