#include "species/RecordArena.h"

#include <cstdint>
#include <new>

#include "species/MappedPages.h"

namespace {

thread_local RecordArena* t_current = nullptr;

// Each record is preceded by the arena it came from (null: the heap), so that a delete knows
// where the memory belongs; the header keeps the record's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(RecordArena*), "the header holds a pointer");

// Some 2,700 two-interval records a block: few blocks for a large file, and an empty database
// maps none.
constexpr std::size_t kBlock = std::size_t(1) << 20;

}  // namespace

RecordArena::~RecordArena() {
    Release();
}

void RecordArena::Release() {
    for (const Block& block : m_blocks) MappedPages::Instance().deallocate(block.base, block.size);
    m_blocks.clear();
    m_next = m_end = nullptr;
}

void* RecordArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    const auto aligned = [alignment](char* at) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return reinterpret_cast<char*>((address + alignment - 1) / alignment * alignment);
    };
    char* at = m_next ? aligned(m_next) : nullptr;
    if (!at || at > m_end || static_cast<std::size_t>(m_end - at) < bytes) {
        // The list has room for the block before the block is taken, so that none is lost.
        if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(2 * m_blocks.size() + 8);
        const std::size_t size = bytes + alignment > kBlock ? bytes + alignment : kBlock;
        void* base = MappedPages::Instance().allocate(size);
        m_blocks.push_back({base, size});
        m_next = static_cast<char*>(base);
        m_end = m_next + size;
        at = aligned(m_next);
    }
    m_next = at + bytes;
    return at;
}

RecordArena::Scope::Scope(RecordArena& arena) : m_previous(t_current) {
    t_current = &arena;
}

RecordArena::Scope::~Scope() {
    t_current = m_previous;
}

void* RecordArena::Allocate(std::size_t size) {
    RecordArena* arena = t_current;
    void* base = arena ? arena->allocate(kHeader + size, kHeader) : ::operator new(kHeader + size);
    *static_cast<RecordArena**>(base) = arena;
    return static_cast<char*>(base) + kHeader;
}

void RecordArena::Free(void* record) noexcept {
    if (!record) return;
    void* base = static_cast<char*>(record) - kHeader;
    if (!*static_cast<RecordArena**>(base)) ::operator delete(base);
}
