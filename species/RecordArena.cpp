#include "species/RecordArena.h"

#include <algorithm>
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
    m_current = 0;
    m_next = m_end = nullptr;
}

void RecordArena::Rewind() {
    if (m_blocks.empty()) return;
    Enter(0);
}

void RecordArena::Trim() {
    const std::size_t keep = m_next ? m_current + 1 : 0;
    for (std::size_t i = keep; i < m_blocks.size(); ++i)
        MappedPages::Instance().deallocate(m_blocks[i].base, m_blocks[i].size);
    m_blocks.resize(std::min(keep, m_blocks.size()));
}

void RecordArena::Enter(std::size_t block) {
    m_current = block;
    m_next = static_cast<char*>(m_blocks[block].base);
    m_end = m_next + m_blocks[block].size;
}

void* RecordArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    const auto aligned = [alignment](char* at) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return reinterpret_cast<char*>((address + alignment - 1) / alignment * alignment);
    };
    const auto fits = [&](char* at) {
        return at && at <= m_end && static_cast<std::size_t>(m_end - at) >= bytes;
    };
    char* at = m_next ? aligned(m_next) : nullptr;
    if (!fits(at)) {
        const std::size_t size = bytes + alignment > kBlock ? bytes + alignment : kBlock;
        const std::size_t next = m_next ? m_current + 1 : 0;
        if (next < m_blocks.size() && m_blocks[next].size >= size) {
            Enter(next);
        } else {
            // The list has room for the block before the block is taken, so that none is lost.
            if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(2 * m_blocks.size() + 8);
            void* base = MappedPages::Instance().allocate(size);
            m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(next), {base, size});
            Enter(next);
        }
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
