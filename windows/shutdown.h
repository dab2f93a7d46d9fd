#pragma once

// Ends the program from the Exit item or from closing either main window:
// both main windows are unloaded, every other window goes without running
// its handlers, and the program ends with status 0. Unloading a main window
// runs its close handler, which comes back here; the sequence runs once.
// Nothing is written.
void ShutDown();
