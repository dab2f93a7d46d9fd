/*
 * Turns the text a Jet file stores into a QString: Jet 4 text is plain or compressed UCS-2, and
 * Jet 3 text goes through a code page.
 */
#include "textdata/jettext.h"

#include "textdata/codepage.h"

#include <QtEndian>

namespace {

bool isCompressed(QByteArrayView stored)
{
    return stored.size() >= 2 && quint8(stored[0]) == 0xFF && quint8(stored[1]) == 0xFE;
}

// Every stored byte yields at most one character, so the string is sized to the input and then cut
// to what was written. Example: FF FE 41 00 42 01 gives 'A', then, after the switch, the unit
// 0x0142.
QString decompress(QByteArrayView stored)
{
    QString text(stored.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype length = 0;
    bool oneByte = true;
    qsizetype i = 2;
    while (i < stored.size()) {
        const quint8 byte = quint8(stored[i]);
        if (byte == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            out[length++] = byte;
            ++i;
        } else if (i + 1 < stored.size()) {
            out[length++] = qFromLittleEndian<quint16>(stored.data() + i);
            i += 2;
        } else {
            break;
        }
    }
    text.truncate(length);
    return text;
}

QString fromUcs2(QByteArrayView stored)
{
    // Integer division drops an odd last byte.
    QString text(stored.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(stored.data(), text.size(), text.data());
    return text;
}

} // namespace

QString JetText::decodeJet4(QByteArrayView stored)
{
    return isCompressed(stored) ? decompress(stored) : fromUcs2(stored);
}

QString JetText::decodeJet3(QByteArrayView stored, int codePage)
{
    return CodePage::decode(codePage, stored);
}

int JetText::jet3CodePage(int recorded)
{
    if (recorded == 874 || (recorded >= 1250 && recorded <= 1258))
        return recorded;
    return CodePage::WindowsWestern;
}
