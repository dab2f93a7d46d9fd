// Prints what a user reads on the screen: the title of every visible
// top-level window and the texts of the visible controls in it, one per
// line in UTF-8, a check box or radio button led by "[x] " or "[ ] ". The
// installer test reads its pages through it, since Wine shows a window's
// controls to X as nothing but pixels.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool isCheckable(HWND control)
{
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    const LONG_PTR kind = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(className, L"Button") == 0
           && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON
               || kind == BS_AUTORADIOBUTTON);
}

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
    const char *state = "";
    if (isCheckable(window))
        state = SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? "[x] " : "[ ] ";
    std::printf("%s%s\n", state, utf8.c_str());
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
