#pragma once

#include <QByteArrayView>
#include <QString>

// Text as a Jet database stores it, whole and unchanged: Jet 3 keeps one
// byte per character in the code page of the machine that wrote it (Windows
// Turkish here); Jet 4 keeps UCS-2, little-endian, optionally compressed.
namespace JetText {

QString decode(QByteArrayView stored, bool jet3);

}
