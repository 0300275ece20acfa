#include "app/ProcessHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>
#endif

#include <fstream>
#include <string>

void ProcessHeap::PreferHugePages(std::size_t reserve) {
#if defined(__linux__) && defined(__GLIBC__)
    // The allocator grows its heap by the reserve at its next growth and keeps what is freed at
    // the top instead of giving it back: a heap given back and grown again would lose the mark.
    const int padding = static_cast<int>(reserve);
    if (mallopt(M_TOP_PAD, padding) != 1 || mallopt(M_TRIM_THRESHOLD, padding) != 1) return;
    // A thread of its own (the viewer's load) would otherwise allocate from an arena of its own,
    // outside the marked heap; the few threads of these programs share one without cost.
    mallopt(M_ARENA_MAX, 1);
    char* const before = static_cast<char*>(sbrk(0));
    std::vector<void*> blocks;
    constexpr std::size_t kBlock = 64 * 1024;  // below the size the allocator maps by itself
    while (static_cast<char*>(sbrk(0)) == before && blocks.size() < 4096) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
    char* const after = static_cast<char*>(sbrk(0));
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(before) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(after) & ~(kHuge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)reserve;
#endif
}

void ProcessHeap::GiveBackFreed() {
#if defined(__linux__) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::size_t ProcessHeap::InUseBytes() {
#if defined(__linux__) && defined(__GLIBC__)
    // Large blocks are mapped one by one, apart from the heap's own pages.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

std::size_t ProcessHeap::ResidentBytes() {
#if defined(__linux__)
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
#endif
    return 0;
}
