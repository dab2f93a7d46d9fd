#pragma once

#include "platform/largebuffer.h"
#include "textdata/int16.h"
#include "textdata/language.h"
#include "textdata/textstore.h"

#include <QString>

// Reads the texts of a language from "divette.mdb" beside the program. Every
// failure is raised as a FatalError; the database is only ever read.
class DatabaseLoader {
public:
    // The program folder's database, looked for there at each load.
    DatabaseLoader() = default;
    // The database at `path`, as the program folder gave it: a load on a
    // thread of its own asks the application for nothing.
    explicit DatabaseLoader(QString path);

    // The language's texts: LoadVerses, then LoadSuras, into empty tables.
    // Each load opens, checks and reads the file afresh, so a file changed
    // between the two is seen as it is then; the sura load reads it into the
    // memory the verse load has touched already.
    Texts load(Language language);

    // VerseText(1..6236) from the language's verse column ("Ayet" / "Verse").
    void LoadVerses(Language language, Texts &texts);
    // SuraName, SuraCount (1..114) and SuraFirst (0..113) from the language's
    // name column ("sure" / "Sura"), "Length" and "location".
    // Each loader overwrites its slots and leaves the others as they are.
    void LoadSuras(Language language, Texts &texts);

    // The table slot the current database row fills: 1 at the start of each
    // loader, one past the last slot filled at its end, and where a load
    // that failed stopped.
    int loadRow() const { return LoadRow; }

private:
    QString databasePath() const;

    QString m_path; // empty for the program folder's
    Int16 LoadRow;
    LargeBuffer m_memory; // the file, read whole for each load
};
