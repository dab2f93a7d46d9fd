/*
 * The running flag stops the re-entry from the windows' close handlers, and the program ends only
 * after both unloads.
 */
#include "windows/shutdown.h"

#include "windows/form1.h"
#include "windows/form2.h"
#include "windowparts/forms.h"
#include "windows/programend.h"

void ShutDown()
{
    static bool running = false;
    if (running || ProgramEnd::hasEnded())
        return;
    running = true;
    forms().Form1.unload();
    forms().Form2.unload();
    running = false;
    ProgramEnd::end(0);
}
