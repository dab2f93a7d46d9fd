// The program's start-up as the user gets it: the same steps as divet's own
// main, ending through the program's own end once the sura list and the
// reader have both painted their first frame. Prints the resident memory at
// that point. compare.sh times whole runs of it.
//
// Lies in a program folder of its own: divette.mdb, sureler.dat and divet.dat
// beside it.

#include "bench/firstframe.h"
#include "bench/residentmemory.h"
#include "windows/divetapplication.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/forms.h"
#include "windows/programend.h"

#include <cstdio>

int main(int argc, char **argv)
{
    DivetApplication app(argc, argv);
    const FirstFrame mainWindowsShown(
        [] {
            if (!forms().Form1.isLoaded() || !forms().Form2.isLoaded())
                return QList<QWidget *>();
            return QList<QWidget *>{&forms().Form1.get(), &forms().Form2.get()};
        },
        [] {
            std::printf("VmRSS: %ld kB\n", residentKilobytes());
            std::fflush(stdout);
            ProgramEnd::end(0);
        });

    if (!DivetApplication::startUp())
        return ProgramEnd::exitStatus().value_or(1);
    return app.exec();
}
