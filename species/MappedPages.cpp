/*
 * Serves each allocation with its own anonymous mapping and unmaps it on release, keeping a
 * process-wide total of the mapped bytes. Sizes are rounded the same way on both paths, so the
 * total balances only if a block is returned with the byte count it was requested with.
 */
#include "species/MappedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <new>

namespace {

std::atomic<std::size_t> g_mapped{0};

std::size_t WholePages(std::size_t bytes) {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up: with 4096-byte pages, 5000 bytes become 8192.
    return (bytes + page - 1) / page * page;
}

}  // namespace

MappedPages& MappedPages::Instance() {
    static MappedPages pages;
    return pages;
}

void* MappedPages::do_allocate(std::size_t bytes, std::size_t alignment) {
    // Pages are aligned far beyond anything an arena asks for.
    if (bytes == 0 || alignment > WholePages(1)) throw std::bad_alloc();
    void* block = mmap(nullptr, WholePages(bytes), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    g_mapped += WholePages(bytes);
    return block;
}

void MappedPages::do_deallocate(void* block, std::size_t bytes, std::size_t) {
    munmap(block, WholePages(bytes));
    g_mapped -= WholePages(bytes);
}

std::size_t MappedPages::MappedBytes() {
    return g_mapped;
}

bool MappedPages::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}
