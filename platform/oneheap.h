#pragma once

// Lets the threads started from now on allocate from the heap the program
// already has. The C library of Linux gives a thread that allocates while
// another does a heap of its own and keeps what it frees there, where no
// other thread reuses it: a short thread at start-up (the picture, the
// texts) would leave a few hundred kB touched for the whole run. Nothing to
// do elsewhere.
namespace OneHeap {
void shareWithThreadsToCome();
}
