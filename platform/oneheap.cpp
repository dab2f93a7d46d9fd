#include "platform/oneheap.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library
#ifdef __GLIBC__
#include <malloc.h>
#endif

void OneHeap::shareWithThreadsToCome()
{
#ifdef __GLIBC__
    ::mallopt(M_ARENA_MAX, 1);
#endif
}
