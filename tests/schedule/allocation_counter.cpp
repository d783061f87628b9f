// Counts allocations. In a plain build it replaces the C library's allocation
// entry points for this test program (it includes no header that declares
// malloc, so the definitions below are the only declarations in this file);
// under AddressSanitizer it asks the sanitizer's allocator to report them.
#include "allocation_counter.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_ASAN 1
#endif
#endif

namespace {
bool counting = false;
long allocations = 0;

void noteAllocation() {
    if (counting) {
        ++allocations;
    }
}
} // namespace

#ifdef QUILLMERE_ASAN

// The sanitizer's allocator reports each allocation to hooks installed here.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void *));

namespace {
void onMalloc(const volatile void *, std::size_t) {
    noteAllocation();
}
void onFree(const volatile void *) {}

bool hooksInstalled() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
}
} // namespace

bool allocationCountingAvailable() {
    return hooksInstalled();
}

#else

extern "C" {
// glibc's own allocator, under the names it keeps for replacements like this.
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void __libc_free(void *block);

void *malloc(std::size_t size) {
    noteAllocation();
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) {
    noteAllocation();
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size) {
    noteAllocation();
    return __libc_realloc(block, size);
}

void free(void *block) {
    __libc_free(block);
}
}

bool allocationCountingAvailable() {
    return true;
}

#endif

void startCountingAllocations() {
    allocations = 0;
    counting = true;
}

long stopCountingAllocations() {
    counting = false;
    return allocations;
}
