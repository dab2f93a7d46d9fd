#pragma once

#include <QString>
#include <optional>

// Where the settings file "divet.dat" lies. A program folder the user may
// write to (a folder of their own, the build folder) keeps it beside the
// program. An installed program's folder is read-only: then the file lives
// in the user's configuration folder (~/.config/divet), and until it exists
// there the program folder's copy, when it has one, is read in its place.
// Nothing is ever written into a read-only program folder. A configuration
// folder that can't be created raises FatalError 75.
namespace SettingsLocation {

struct Reading {
    QString path;
    // The program folder's copy stands in for the user's file: it is only
    // read, and nothing is created when it goes missing meanwhile.
    bool readOnly = false;
};

// The file LoadLanguage reads.
Reading forReading();
// The file SaveLanguage writes; its folder exists afterwards.
QString forWriting();

// Tests: take the program folder as writable or not, whatever its
// permissions say (as root every folder is writable). Nothing restores the
// real check.
void assumeProgramFolderWritable(std::optional<bool> writable);

}
