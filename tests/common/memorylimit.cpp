/*
 * Caps the address space at the current VmSize plus headroom.
 */
#include "tests/common/memorylimit.h"

#include <QFile>
#include <sys/resource.h>

namespace {

// VmSize from /proc/self/status, in bytes; 0 when it can't be read.
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

bool limitAddressSpace(qint64 headroom)
{
    const qint64 inUse = addressSpaceInUse();
    if (inUse <= 0)
        return false;
    // Soft and hard limits are set alike, so the process can't raise the cap again without
    // privilege.
    const rlimit limit{rlim_t(inUse + headroom), rlim_t(inUse + headroom)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}
