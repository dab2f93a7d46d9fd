/*
 * Sets up throwaway tmpfs mounts inside a private mount namespace, so tests can make a folder
 * full, out of inodes or read-only. enterOwnMountNamespace must run first; ScratchMount then
 * mounts over a folder, and remount changes its limits in place.
 */
#include "tests/common/scratchmount.h"

#include <QFile>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int descriptor = ::open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A short write counts as failure; the descriptor is closed either way.
    const bool written = ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
    ::close(descriptor);
    return written;
}

} // namespace

bool enterOwnMountNamespace()
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        // Root inside a user namespace of our own, mapped to ourselves.
        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray gid = QByteArray::number(::getegid());
        // An unprivileged process must deny setgroups before the kernel lets it write gid_map, so
        // this order matters.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    // Nothing mounted here may reach the namespace we came from.
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

ScratchMount::ScratchMount(const QString &folder) : m_folder(QFile::encodeName(folder))
{
    // A 1 MiB tmpfs; m_mounted gates both the remounts and the unmount.
    m_mounted = ::mount("divet-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
}

ScratchMount::~ScratchMount()
{
    if (m_mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
}

bool ScratchMount::remount(unsigned long flags, const QByteArray &options)
{
    // A remount replaces the mount flags, so MS_NOSUID and MS_NODEV are passed again.
    return m_mounted
        && ::mount("divet-test", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV | flags,
                   options.constData())
               == 0;
}

bool ScratchMount::leaveNoRoom()
{
    struct statfs status {};
    if (::statfs(m_folder.constData(), &status) != 0)
        return false;
    // A size of 0 would mean no limit at all.
    const qint64 used = qint64(status.f_blocks - status.f_bfree) * status.f_bsize;
    return used > 0 && remount(0, "size=" + QByteArray::number(used));
}

bool ScratchMount::leaveNoNewFile()
{
    struct statfs status {};
    if (::statfs(m_folder.constData(), &status) != 0)
        return false;
    // For example, 100 inodes with 97 free give nr_inodes=3.
    return remount(0, "nr_inodes=" + QByteArray::number(qulonglong(status.f_files - status.f_ffree)));
}

bool ScratchMount::makeReadOnly()
{
    return remount(MS_RDONLY, {});
}
