// allocation_counter.h - counts the heap allocations a stretch of code makes.
// The test program's own malloc, calloc and realloc pass every request on to
// the C library and count those made between start and stop. Under
// AddressSanitizer, which puts its own allocator in place, nothing is counted
// and allocationCountingAvailable() says so.
#pragma once

bool allocationCountingAvailable();

// Resets the count and begins counting.
void startCountingAllocations();

// Stops counting and returns the number of allocations since the start.
long stopCountingAllocations();
