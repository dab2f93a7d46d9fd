/*
 * Builds the settings record: the word's code page 1254 bytes, preceded by their count.
 */
#include "textdata/settingsrecord.h"

#include "codepage/codepage.h"

namespace {

QByteArray encodeWord(const QString &word)
{
    if (const auto bytes = CodePage::encode(CodePage::WindowsTurkish, word))
        return *bytes;
    // When the whole word can't be encoded, each character is encoded alone, so only the
    // characters the code page lacks become '?'.
    QByteArray bytes;
    for (const QChar c : word)
        bytes += CodePage::encode(CodePage::WindowsTurkish, QString(c)).value_or(QByteArray("?"));
    return bytes;
}

} // namespace

std::optional<QByteArray> SettingsRecord::encode(const QString &word)
{
    const QByteArray bytes = encodeWord(word);
    if (bytes.size() > 0xFFFF)
        return std::nullopt;
    QByteArray record;
    // Low byte first: a 300-byte word gives 0x2C, 0x01.
    record.append(char(bytes.size() & 0xFF));
    record.append(char((bytes.size() >> 8) & 0xFF));
    record.append(bytes);
    return record;
}
