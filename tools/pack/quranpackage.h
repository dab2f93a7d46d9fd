#pragma once

#include "textdata/datapack.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Sura {
    int number = 0;          // 1..114
    QString name;            // the sura's name in the translation's language
    QString transliteration; // the Arabic name in Latin letters
    bool medinan = false;    // revealed in Medina rather than Mecca
    QStringList verses;      // the translated verse texts, verse 1 first
};

// One translation of the whole text, checked to hold as many suras and verses
// as the data pack (DataPack::Suras, DataPack::Verses).
struct Translation {
    QString language; // code as the package spells it: "tr", "en", ...
    QString file;     // the file it was read from
    QList<Sura> suras;

    // Verse number (1..6236) of the first verse of each sura, in sura order.
    QList<int> firstVerses() const;
};

// A folder of the quran-json package: dist/quran_<language>.json files.
// Every method throws PackError naming the file at fault.
class QuranPackage {
public:
    explicit QuranPackage(const QString &folder);

    QString version() const { return m_version; }
    QString manifestFile() const;
    QString translationFile(const QString &language) const;
    // Language codes of the translations the package holds, sorted.
    QStringList languages() const;

    Translation translation(const QString &language) const;

private:
    QString m_folder;
    QString m_version;
};

// Throws PackError naming other's file when the two disagree on any sura's verse count.
void requireSameVerseCounts(const Translation &reference, const Translation &other);
