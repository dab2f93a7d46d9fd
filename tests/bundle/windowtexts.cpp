// Prints what a user reads on the screen: the title of every visible
// top-level window and the texts of the visible controls in it, one per
// line in UTF-8. The installer test reads its pages through it, since Wine
// shows a window's controls to X as nothing but pixels.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void printText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::printf("%s\n", utf8.c_str());
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    if (IsWindowVisible(control))
        printText(control);
    return TRUE;
}

BOOL CALLBACK printWindow(HWND window, LPARAM)
{
    if (IsWindowVisible(window)) {
        printText(window);
        EnumChildWindows(window, printControl, 0);
    }
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(printWindow, 0);
    return 0;
}
