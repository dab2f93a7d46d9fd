// The program's start-up as the user gets it: the same steps as divet's own
// main, ending through the program's own end once the sura list and the
// reader have both painted their first frame. Prints the time and the
// resident memory at that point. compare.sh times whole runs of it,
// wine_startup.sh the time until that point. A fatal error is printed rather
// than shown, so that a broken set-up ends the run instead of waiting for a
// click on the offscreen message box.
//
// Lies in a program folder of its own: divette.mdb, sureler.dat and divet.dat
// beside it.
//
// With --windows-only it starts from the folder "windowsonly" beside it,
// whose divet.dat names no language: the same windows with their controls,
// menu and picture, and no data loaded. Set against the full start-up, that
// shows what the data costs.

#include "bench/firstframe.h"
#include "bench/startupreport.h"
#include "platform/oneheap.h"
#include "platform/programfolder.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/programend.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    OneHeap::shareWithThreadsToCome();
    DivetApplication app(argc, argv);
    const bool windowsOnly = app.arguments().contains(QStringLiteral("--windows-only"));
    if (windowsOnly)
        ProgramFolder::redirect(QDir(ProgramFolder::path()).filePath(QStringLiteral("windowsonly")));
    const int suraRows = windowsOnly ? 0 : 114;
    FatalErrorPath::setReporter([](const FatalError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(FatalErrorPath::messageText(error)));
    });
    const FirstFrame mainWindowsShown(
        [] {
            if (!forms().Form1.isLoaded() || !forms().Form2.isLoaded())
                return QList<QWidget *>();
            return QList<QWidget *>{&forms().Form1.get(), &forms().Form2.get()};
        },
        [suraRows] {
            if (forms().Form1->List1->count() != suraRows) {
                std::fprintf(stderr, "the sura list has not %d rows: what does divet.dat say?\n", suraRows);
                ProgramEnd::end(1);
                return;
            }
            reportFirstFrame();
            ProgramEnd::end(0);
        });

    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    return app.exec();
}
