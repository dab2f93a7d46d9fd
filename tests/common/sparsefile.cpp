/*
 * Creates or truncates the file, writes head, then extends it to size; false at the first step
 * that fails.
 */
#include "tests/common/sparsefile.h"

#include <QFile>

bool makeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size()
        && file.resize(size);
}
