/*
 * Generates a synthetic quran-json package. suras builds one translation's array of 114 sura
 * objects with id, names, type, verse count and verses. write saves a package.json plus the tr, en
 * and fr arrays under dist/, creating folders as needed. Every verse text names its language, sura
 * and verse, so no two neighbouring verses share a text and none gets a range number.
 */
#include "tests/pack/packagefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int verseCount(int sura)
{
    // 113 suras of 55 verses plus 21 make 6,215 + 21 = 6,236 verses.
    return sura < 114 ? 55 : 21;
}

QString suraName(const QString &language, int sura)
{
    if (language == QLatin1String("tr"))
        return QStringLiteral("Çığ-%1 Sûresi").arg(sura);
    if (language == QLatin1String("en"))
        return QStringLiteral("The Meaning %1").arg(sura);
    // Any language other than tr and en gets the French-style name.
    return QStringLiteral("Le Sens %1").arg(sura);
}

QString verseText(const QString &language, int sura, int verse)
{
    // The first verse of each sura carries letters outside code page 1254.
    // (Nothing beyond the Basic Multilingual Plane: libmdb reads those as "??".)
    const QString extra = verse == 1 ? QStringLiteral(" \u0101 \u0671") : QString();
    return QStringLiteral("%1 %2:%3 şöyle").arg(language).arg(sura).arg(verse) + extra;
}

} // namespace

QJsonArray PackageFixture::suras(const QString &language)
{
    QJsonArray suras;
    for (int s = 1; s <= 114; ++s) {
        QJsonArray verses;
        for (int v = 1; v <= verseCount(s); ++v)
            verses.append(QJsonObject{{"id", v}, {"text", "\u0622"}, {"translation", verseText(language, s, v)}});
        // Odd sura ids are meccan and even ones medinan.
        suras.append(QJsonObject{
            {"id", s},
            {"name", "\u0627\u0644"},
            {"transliteration", QStringLiteral("Al-Sura-%1").arg(s)},
            {"translation", suraName(language, s)},
            {"type", s % 2 ? "meccan" : "medinan"},
            {"total_verses", verseCount(s)},
            {"verses", verses},
        });
    }
    return suras;
}

void PackageFixture::writeFile(const QString &folder, const QString &relativePath,
                               const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + relativePath;
    // Parent folders are made first, so relativePath may include subfolders such as dist/.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open or a short write stops the whole test run through qFatal.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture file %s", qPrintable(path));
}

void PackageFixture::writeTranslation(const QString &folder, const QString &language,
                                      const QJsonArray &suras)
{
    writeFile(folder, QStringLiteral("dist/quran_%1.json").arg(language),
              QJsonDocument(suras).toJson(QJsonDocument::Compact));
}

void PackageFixture::write(const QString &folder)
{
    writeFile(folder, QStringLiteral("package.json"),
              R"({"name": "quran-json", "version": "9.9.9-test"})");
    for (const QString language : {"tr", "en", "fr"})
        writeTranslation(folder, language, suras(language));
}
