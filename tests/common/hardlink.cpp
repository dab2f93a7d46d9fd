/*
 * Makes a hard link through each platform's own call: CreateHardLinkW on Windows, POSIX link()
 * elsewhere.
 */
#include "tests/common/hardlink.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

bool makeHardLink(const QString &existing, const QString &link)
{
#ifdef Q_OS_WIN
    // CreateHardLinkW takes the new name first, the reverse of link(); its nonzero result becomes
    // true.
    return ::CreateHardLinkW(QDir::toNativeSeparators(link).toStdWString().c_str(),
                             QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}
