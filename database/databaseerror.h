#pragma once

#include "errors/fatalerror.h"
#include "jet/read/readerror.h"

#include <QString>

// The Jet reader's errors as the program's numbered ones, the one place
// that turns one into the other: a damaged file is Unrecognized database
// format (3343, naming `path`, with the rule it breaks and where as its
// details), a wrong password 3031, a table not found 3078.
FatalError databaseError(const jet::read::ReadError &error, const QString &path);
