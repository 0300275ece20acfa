#pragma once

#include <cstddef>
#include <memory_resource>

/// @brief Memory straight from the system, in whole pages, given back to it on deallocation.
///
/// The upstream of an arena that holds a whole database: what the arena held leaves the process
/// when the arena is released, whatever the allocator's own heuristics would keep for later.
class MappedPages : public std::pmr::memory_resource {
public:
    /// @brief The one resource of the process; it holds no state.
    static MappedPages& Instance();
    /// @brief Bytes the process holds through this resource, for figures of what it holds.
    static std::size_t MappedBytes();

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
};
