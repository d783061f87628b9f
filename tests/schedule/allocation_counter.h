// allocation_counter.h - counts the heap allocations a stretch of code makes.
// In a plain build the test program's own malloc, calloc and realloc pass
// every request on to the C library and count those made between start and
// stop. Under AddressSanitizer, which puts its own allocator in place, the
// sanitizer's allocation hooks count them instead (every allocation the
// sanitizer's allocator makes for the program, operator new included);
// allocationCountingAvailable() says false only when the hooks cannot be
// installed.
#pragma once

bool allocationCountingAvailable();

// Resets the count and begins counting.
void startCountingAllocations();

// Stops counting and returns the number of allocations since the start.
long stopCountingAllocations();
