#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <windows.h>

// Windows has no FIFOs and no O_NONBLOCK: what could hold the program is a
// device (NUL, CON, a serial port) or a pipe, and a folder can't be read.
// The attributes refuse a folder before anything is opened; the type of the
// opened handle refuses everything that isn't a file on a disk. The
// descriptor handed back is the C runtime's own, over the handle, so the
// callers read and write it as anywhere else.

namespace {

int failWith(int error)
{
    errno = error;
    return -1;
}

int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EWOULDBLOCK;
    default:
        return EACCES;
    }
}

int openHandle(const QString &path, int flags, DWORD share)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failWith(EINVAL);

    const int access = flags & (O_RDONLY | O_WRONLY | O_RDWR);
    const DWORD desired = access == O_RDONLY ? GENERIC_READ
                          : access == O_WRONLY ? GENERIC_WRITE
                                               : GENERIC_READ | GENERIC_WRITE;
    // Like O_EXCL on POSIX, a new file is never made through a link standing
    // there, even a dangling one (whose own attributes are read here).
    if ((flags & O_CREAT) && (flags & O_EXCL) && attributes != INVALID_FILE_ATTRIBUTES)
        return failWith(EEXIST);
    DWORD disposition = OPEN_EXISTING;
    if (flags & O_CREAT)
        disposition = (flags & O_EXCL) ? CREATE_NEW : (flags & O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
    else if (flags & O_TRUNC)
        disposition = TRUNCATE_EXISTING;
    HANDLE handle = ::CreateFileW(native.c_str(), desired, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failWith(errnoOf(::GetLastError()));
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return failWith(EINVAL);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(handle);
        return failWith(EINVAL);
    }
    const int descriptor = ::_open_osfhandle(intptr_t(handle), (flags & (access | O_APPEND)) | O_BINARY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return failWith(EMFILE);
    }
    return descriptor;
}

} // namespace

// Windows keeps no permission bits: `mode` has nothing to set.
int RegularFile::open(const QString &path, int flags, int)
{
    return openHandle(path, flags, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

int RegularFile::openExclusive(const QString &path)
{
    // No sharing: while the handle is open, every other open of the file
    // fails with a sharing violation.
    return openHandle(path, O_RDONLY, 0);
}

namespace {

// The volume and the number of a file on it: one file, whatever the path.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    bool operator==(const FileIdentity &) const = default;
};

std::optional<FileIdentity> identityOf(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

} // namespace

bool RegularFile::isSameFile(const QFile &file, const QString &path)
{
    const auto opened = identityOf(HANDLE(::_get_osfhandle(file.handle())));
    // Opened for no access at all, which no sharing mode refuses; a folder
    // needs the backup flag to be opened.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    HANDLE other = ::CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const auto found = identityOf(other);
    if (other != INVALID_HANDLE_VALUE)
        ::CloseHandle(other);
    return opened && found && *opened == *found;
}

int RegularFile::nameCount(const QFile &file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    const HANDLE handle = HANDLE(::_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &information)
               ? int(information.nNumberOfLinks)
               : 0;
}
