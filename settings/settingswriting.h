#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// The two ways the settings record is written, both through SettingsDisk.
namespace SettingsWriting {

// Makes `record` the whole file at `path`: a new file written beside it,
// then renamed over it, so that the old file stays whole until the new one
// is complete. The new file keeps the old one's permissions. False, with
// nothing left behind, when any step fails.
bool replaceWhole(const QString &path, const QByteArray &record);

// Writes `record` over the first bytes of the open `file` (opened for
// reading and writing), leaving the rest as it is: it needs no new room on
// the medium when the file is at least as long as the record. False when it
// fails, with what the file held put back.
bool rewriteInPlace(QFile &file, const QByteArray &record);

// Removes the new files that earlier replacements of `path`, cut short
// before their rename, left beside it; only those, by the exact name
// replaceWhole gives them.
void removeLeftovers(const QString &path);

}
