#pragma once

#include "bench/residentmemory.h"

#include <chrono>
#include <cstdio>

// What a start-up probe prints once its windows have painted their first
// frame: the wall-clock time then, in microseconds since 1970 (the clock a
// timing script reads just before it starts the probe), and the resident
// memory.
inline void reportFirstFrame()
{
    using namespace std::chrono;
    const long long shown = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::printf("Shown: %lld us\nVmRSS: %ld kB\n", shown, residentKilobytes());
    std::fflush(stdout);
}
