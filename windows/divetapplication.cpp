#include "windows/divetapplication.h"

#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windowparts/forms.h"
#include "windows/programend.h"
#include "windows/qttranslation.h"
#include "windowparts/windowlook.h"
#include "windowparts/windowroles.h"

#include <QIcon>
#include <new>

DivetApplication::DivetApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    QtTranslation::install(*this);
    setApplicationName(QStringLiteral("Divet"));
    // An empty (not null) display name: window titles reach the window
    // manager as the windows set them, and an empty caption stays empty
    // instead of showing the application name.
    setApplicationDisplayName(QStringLiteral(""));
    // The installed desktop entry, so the desktop matches windows to it.
    setDesktopFileName(QStringLiteral("io.github.divet.Divet"));
    setWindowIcon(WindowLook::programIcon());
    // The program ends through its own shut-down sequence, never because a
    // window happened to be the last one visible.
    setQuitOnLastWindowClosed(false);
    WindowLook::registerFontSubstitutes();
    WindowRoles::install();
}

bool DivetApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const FatalError &error) {
        FatalErrorPath::handle(error);
        return true;
    } catch (const std::bad_alloc &) {
        FatalErrorPath::handle(FatalError::outOfMemory());
        return true;
    }
}

bool DivetApplication::startUp()
{
    try {
        forms().Form1.get();
    } catch (const FatalError &error) {
        FatalErrorPath::handle(error);
    } catch (const std::bad_alloc &) {
        FatalErrorPath::handle(FatalError::outOfMemory());
    }
    return !ProgramEnd::hasEnded();
}
