#pragma once

// Screen readers announce a window by its role and its caption. Qt gives
// main windows and dialogs the role of a window, but a plain widget shown
// as a window only that of a filler, which a screen reader passes over
// unnamed. This gives every plain top-level window of the program the role
// of a window, named by its caption (or by its accessible name, where the
// caption says nothing).
namespace WindowRoles {
void install();
}
