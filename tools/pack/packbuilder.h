#pragma once

#include "jet/write/jetwriter.h"

#include <QString>

// What to build and where: the pack's two verse languages, the quran-json
// package to read them from, and the folder that receives the pack.
struct PackRequest {
    QString packageFolder;
    QString outputFolder;
    QString firstLanguage = QStringLiteral("tr");  // "sure" and "Ayet"
    QString secondLanguage = QStringLiteral("en"); // "Sura" and "Verse"
    QString depfile; // when set, lists the files read, for the build system
    jet::Version format = jet::Version::Jet4; // of divette.mdb
    bool encoded = false; // divette.mdb as Access's "Encode database" leaves it
    QString titleWord = QStringLiteral("Divet"); // the default language's, for the settings file
    bool verseNumbers = true; // each verse text starts with its number: "26. ..."
};

// Reads and checks everything before anything is written; both files are
// then written beside each other under temporary names and renamed at the
// end, so a failure leaves no half-written file. Then the settings file is
// added as writeDefaultSetting does. Throws PackError.
void buildPack(const PackRequest &request);

// Writes the settings file holding titleWord into the folder, in the
// program's own layout, unless the folder has one: that holds the user's
// choice, which outlives a rebuild. Throws PackError.
void writeDefaultSetting(const QString &outputFolder, const QString &titleWord);
