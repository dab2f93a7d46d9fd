#pragma once

#include "errors/fatalerror.h"

// Runs `run` and gives the number of the fatal error it ended in, 0 when it
// went through. Anything other than a FatalError passes on to the caller.
template <typename Run>
int fatalErrorNumber(Run &&run)
{
    try {
        run();
    } catch (const FatalError &e) {
        return e.number();
    }
    return 0;
}
