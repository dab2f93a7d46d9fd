#pragma once

#include <QByteArray>
#include <QString>

// Makes `path` the file with `size` bytes of which only `head` is written:
// the rest is a hole that takes no disk space. False when it can't.
bool makeSparseFile(const QString &path, const QByteArray &head, qint64 size);
