#pragma once

#include <QJsonArray>
#include <QString>

// A small hand-made quran-json package with the translations tr, en and fr:
// 114 suras of 55 verses, the last of 21, 6,236 verses in all. Names carry
// Turkish letters; some verse texts carry characters that code page 1254
// lacks, which the database must keep.
namespace PackageFixture {
QJsonArray suras(const QString &language);
void writeTranslation(const QString &folder, const QString &language, const QJsonArray &suras);
void writeFile(const QString &folder, const QString &relativePath, const QByteArray &bytes);
// Writes package.json and the three translations.
void write(const QString &folder);
}
