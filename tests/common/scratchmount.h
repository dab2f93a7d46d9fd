#pragma once

#include <QString>

// Small file systems made for one test, to fail the way a full or read-only
// medium fails. Linux only: the test process first takes a mount namespace
// of its own (a user namespace too when not run as root), so that its
// mounts are seen by nothing else and go when it ends.

// False when the namespace can't be had; the test must then fail.
bool enterOwnMountNamespace();

// A tmpfs mounted over an existing folder until the scope ends; the folder's
// files are hidden meanwhile.
class ScratchMount {
public:
    explicit ScratchMount(const QString &folder);
    ~ScratchMount();
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isMounted() const { return m_mounted; }

    // Shrinks the file system to the blocks its files hold now (false when
    // they hold none): no byte more can be written into a new block.
    bool leaveNoRoom();
    // No new file (no free inode), while the files there can be rewritten.
    bool leaveNoNewFile();
    // Read-only from now on: writing fails with EROFS, also for root.
    bool makeReadOnly();

private:
    bool remount(unsigned long flags, const QByteArray &options);

    QByteArray m_folder;
    bool m_mounted = false;
};
