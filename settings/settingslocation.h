#pragma once

#include <QString>
#include <optional>

// Where the settings file "divet.dat" lies. A program folder of the user's
// own (the portable folder, the build folder) keeps it beside the program.
// An installed program keeps it in the user's configuration folder
// (~/.config/divet, on Windows %APPDATA%\Divet) and never writes into its
// own folder: a program folder holding the file "divet.packaged", which the
// packages and the Windows installer ship, or one that refuses writing.
// Until the user's file exists there, the program folder's copy, when it has
// one, is read in its place. No folder holding "divet.packaged" is ever
// written, however the settings file leads there (through XDG_CONFIG_HOME,
// %APPDATA% or links): the file there is only read. A configuration folder
// that can't be created, or a settings file that may not be written, raises
// FatalError 75 naming the file.
namespace SettingsLocation {

struct Reading {
    QString path;
    // The file is only read, and nothing is created when it is missing: the
    // program folder's copy standing in for the user's file, or a file in a
    // folder that may not be written.
    bool readOnly = false;
};

// The file LoadLanguage reads.
Reading forReading();
// The file SaveLanguage writes; its folder exists afterwards.
QString forWriting();

// The marker of a packaged install, beside the program.
inline constexpr char PackagedMarker[] = "divet.packaged";

// Tests: take the program folder as writable or not, whatever its
// permissions say (as root every folder is writable). A packaged install
// still keeps the setting per user. Nothing restores the real check.
void assumeProgramFolderWritable(std::optional<bool> writable);

}
