#pragma once

#include <QByteArrayView>
#include <QString>

// Text as a Jet database stores it, whole and unchanged.
namespace JetText {

// Jet 4: UCS-2, little-endian; or, after the marker FF FE, compressed: runs
// of one byte per character (the high byte being 0) and runs of UCS-2, each
// 0x00 byte switching from one to the other, starting with one byte per
// character. An odd byte at the end is no character.
QString decodeJet4(QByteArrayView stored);

// Jet 3: one byte per character, in the code page of the machine that
// wrote the file.
QString decodeJet3(QByteArrayView stored, int codePage);

// The code page Jet 3 text is read in, from the one the file's header
// records: a Windows single-byte code page as it is; 0 or any other value,
// as other readers take it, Windows Western (1252).
int jet3CodePage(int recorded);

}
