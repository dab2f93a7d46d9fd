#include "codepage/codepage.h"

#include "codepage/codepagecharacters.h"

#include <QHash>
#include <QMutex>
#include <memory>

// Each code page is turned into a table of its 256 characters once, by the
// system's converter, byte by byte; decoding and encoding then only look up
// the table.

namespace {

struct Table {
    std::array<char16_t, 256> characters;
    QHash<char16_t, char> bytes; // the other way round, for the defined ones
};

std::unique_ptr<Table> makeTable(int codePage)
{
    auto table = std::make_unique<Table>();
    table->characters = codePageCharacters(codePage);
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = table->characters[std::size_t(byte)];
        if (character != UndefinedCharacter)
            table->bytes.insert(character, char(byte));
    }
    return table;
}

const Table &tableOf(int codePage)
{
    static QMutex guard;
    static QHash<int, std::shared_ptr<const Table>> tables;
    const QMutexLocker locker(&guard);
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
