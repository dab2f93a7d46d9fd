// divet.com, the program for cmd and PowerShell. Typing "divet" there runs
// it rather than the windowed divet.exe beside it (.COM comes before .EXE in
// PATHEXT): a console program, so the console waits for it, sees what it
// prints and gets its exit status, which a windowed program gives neither.
// It answers the command line as divet.exe does; without arguments it starts
// divet.exe and returns at once, as a windowed program started from a
// console does.
#include "windows/commandline.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring windowedProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"divet.exe";
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> status = CommandLine::answer(argc, argv))
        return *status;

    const std::wstring program = windowedProgram();
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "divet: cannot start divet.exe (Windows error %lu).\n", GetLastError());
        return 1;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
