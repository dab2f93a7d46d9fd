#pragma once

#include <QtGlobal>

// Caps the address space of this process (setrlimit RLIMIT_AS) at what it
// uses now plus `headroom` bytes, so that an allocation beyond that fails as
// it would on a machine out of memory. Meant for a child process of a test;
// false when it can't.
bool limitAddressSpace(qint64 headroom);
