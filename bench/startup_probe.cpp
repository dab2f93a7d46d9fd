// The program's start-up as the user gets it: the same steps as divet's own
// main, ending through the program's own end once the sura list and the
// reader have both painted their first frame. Prints the resident memory at
// that point. compare.sh times whole runs of it. A fatal error is printed
// rather than shown, so that a broken set-up ends the run instead of waiting
// for a click on the offscreen message box.
//
// Lies in a program folder of its own: divette.mdb, sureler.dat and divet.dat
// beside it.

#include "bench/firstframe.h"
#include "bench/residentmemory.h"
#include "windows/divetapplication.h"
#include "windows/fatalerrorpath.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/programend.h"

#include <cstdio>

int main(int argc, char **argv)
{
    DivetApplication app(argc, argv);
    FatalErrorPath::setReporter([](const FatalError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(FatalErrorPath::messageText(error)));
    });
    const FirstFrame mainWindowsShown(
        [] {
            if (!forms().Form1.isLoaded() || !forms().Form2.isLoaded())
                return QList<QWidget *>();
            return QList<QWidget *>{&forms().Form1.get(), &forms().Form2.get()};
        },
        [] {
            if (forms().Form1->List1->count() != 114) {
                std::fprintf(stderr, "the sura list was not filled: is divet.dat \"Divet\"?\n");
                ProgramEnd::end(1);
                return;
            }
            std::printf("VmRSS: %ld kB\n", residentKilobytes());
            std::fflush(stdout);
            ProgramEnd::end(0);
        });

    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    return app.exec();
}
