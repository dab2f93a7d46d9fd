#pragma once

#include "platform/regularfile.h"

class QByteArray;
class QFile;
class QString;

// The steps by which the settings file reaches the disk. Saving, and the
// creation of a missing file at start-up, take them through the disk
// installed here: the real one, unless a test installs one of its own that
// fails a step the way a full or failing medium does.
class SettingsDisk {
public:
    virtual ~SettingsDisk() = default;

    // Creates a new, empty file at `path` into `file`: never one already
    // there, nor the target of a link standing there. NoRoom on a full
    // medium (RegularFile::open).
    virtual RegularFile::Opened create(QFile &file, const QString &path);
    // Writes all of `bytes` at the file's position; false when not all went.
    virtual bool write(QFile &file, const QByteArray &bytes);
    // Hands what was written to the medium itself.
    virtual bool flush(QFile &file);
    // Puts the closed file `from` in the place of `to` in one step: `to` is
    // then the old file or the new one, never neither.
    virtual bool rename(const QString &from, const QString &to);

    static SettingsDisk &current();
    // Tests: the disk saving uses from now on; nullptr: the real one again.
    static void install(SettingsDisk *disk);
};
