/*
 * Builds and parses the settings record: the word's bytes in code page 1254, led by their count as
 * two bytes, low byte first, so encode and read must keep this one layout.
 */
#include "settings/settingsrecord.h"

#include "codepage/codepage.h"

#include <QFile>

namespace {

QByteArray encodeWord(const QString &word)
{
    if (const auto bytes = CodePage::encode(CodePage::WindowsTurkish, word))
        return *bytes;
    // When the code page can't take the whole word, each character is encoded alone, so only the
    // missing ones become '?' and the rest keep their bytes.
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
    record.append(char(bytes.size() & 0xFF));
    record.append(char((bytes.size() >> 8) & 0xFF));
    record.append(bytes);
    return record;
}

std::optional<QString> SettingsRecord::read(QFile &file)
{
    const QByteArray count = file.read(2);
    const auto countByte = [&](int i) { return i < count.size() ? quint8(count[i]) : 0u; };
    // A count stored as 0x05 0x01 gives 5 | (1 << 8) = 261 bytes to read.
    const qint64 length = countByte(0) | (countByte(1) << 8);
    const QByteArray word = file.read(length);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return CodePage::decode(CodePage::WindowsTurkish, word);
}
