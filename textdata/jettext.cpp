#include "textdata/jettext.h"

#include "textdata/codepage1254.h"

#include <QtEndian>

namespace {

// A compressed Jet 4 text starts with FF FE and then alternates, at each
// 0x00 byte, between runs of one byte per character (the high byte being 0)
// and runs of plain UCS-2.
bool isCompressed(QByteArrayView stored)
{
    return stored.size() >= 2 && quint8(stored[0]) == 0xFF && quint8(stored[1]) == 0xFE;
}

QString decompress(QByteArrayView stored)
{
    QString text;
    text.reserve(stored.size());
    bool oneByte = true;
    qsizetype i = 2;
    while (i < stored.size()) {
        const quint8 byte = quint8(stored[i]);
        if (byte == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            text += QChar(byte);
            ++i;
        } else if (i + 1 < stored.size()) {
            text += QChar(qFromLittleEndian<quint16>(stored.data() + i));
            i += 2;
        } else {
            break; // an odd byte at the end is no character
        }
    }
    return text;
}

// An odd byte at the end is no character.
QString fromUcs2(QByteArrayView stored)
{
    QString text(stored.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(stored.data() + 2 * i));
    return text;
}

} // namespace

QString JetText::decode(QByteArrayView stored, bool jet3)
{
    if (jet3)
        return Codepage1254::decode(stored.toByteArray());
    return isCompressed(stored) ? decompress(stored) : fromUcs2(stored);
}
