// The program's allocator: the C library's, except that an allocation that finds no room
// spends the room the window holds back (memory_reserve.h) and tries again, part by part,
// before it fails. Qt's text and chart layers go on with a null pointer where an allocation
// fails, so this is what keeps a short moment of memory from ending the window.
//
// Sanitizers bring their own allocator, which this would bypass; they get none of it.

#include "memory_reserve.h"

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SAMPLESTAT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SAMPLESTAT_SANITIZED 1
#endif

#ifndef SAMPLESTAT_SANITIZED

extern "C" {

// The C library's own entry points behind malloc, calloc and realloc.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    while (block == nullptr && size != 0 && samplestat::spendMemoryReserve())
        block = __libc_malloc(size);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    while (block == nullptr && count != 0 && size != 0 && samplestat::spendMemoryReserve())
        block = __libc_calloc(count, size);
    return block;
}

// Resizing to nothing frees the block and gives nothing back: no room is missing then.
void* realloc(void* block, std::size_t size) {
    void* resized = __libc_realloc(block, size);
    while (resized == nullptr && size != 0 && samplestat::spendMemoryReserve())
        resized = __libc_realloc(block, size);
    return resized;
}

} // extern "C"

#endif
