#pragma once

// What the process holds, for the leak checks of the tests and the figures of the benchmarks.

#include <cstddef>
#include <fstream>
#include <string>

#include "species/MappedPages.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

/// @brief Bytes handed out by the allocator over all its arenas and not yet freed, and the pages
/// the databases' arenas hold; 0 where the allocator cannot tell.
inline std::size_t HeapInUseBytes() {
#if defined(__linux__) && defined(__GLIBC__)
    // Large blocks are mapped one by one, apart from the arenas' own pages.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + MappedPages::MappedBytes();
#else
    return 0;
#endif
}

/// @brief The process's resident set in bytes; 0 where the system cannot tell.
inline std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
