#include "platform/platformfolders.h"

#include <QDir>
#include <QUuid>

#include <windows.h>
// After windows.h, which they build on:
#include <knownfolders.h>
#include <shlobj.h>

// %APPDATA%, as the system sets it for each user, or the known folder it
// names when it is unset or not an absolute path.
QString PlatformFolders::userSettings()
{
    QString folder = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (!QDir::isAbsolutePath(folder)) {
        PWSTR roaming = nullptr;
        folder.clear();
        if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) == S_OK)
            folder = QDir::fromNativeSeparators(QString::fromWCharArray(roaming));
        ::CoTaskMemFree(roaming);
    }
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    return QDir(folder).filePath(QStringLiteral("Divet"));
}

// Windows keeps who may write where in the folder's access rules, which a
// read-only flag or access() doesn't show: a new file that is gone again as
// soon as it is closed asks the system itself.
bool PlatformFolders::writable(const QString &folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("divet-%1.tmp")
                                                    .arg(QUuid::createUuid().toString(QUuid::Id128)));
    const std::wstring native = QDir::toNativeSeparators(probe).toStdWString();
    HANDLE handle = ::CreateFileW(native.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return true;
    }
    const DWORD error = ::GetLastError();
    return error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT;
}
