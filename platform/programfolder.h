#pragma once

#include <QString>

// The folder that holds the program; every data file lies in it.
namespace ProgramFolder {
QString path();
// Full path of a data file beside the program.
QString file(const QString &name);
// Points the program folder elsewhere (tests, tools). An empty path restores
// the folder of the running executable.
void redirect(const QString &folder);
}
