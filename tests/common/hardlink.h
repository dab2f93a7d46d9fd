#pragma once

#include <QString>

// Makes `link` a second name of the file `existing` (a hard link): false
// when it can't.
bool makeHardLink(const QString &existing, const QString &link);
