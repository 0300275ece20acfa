#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

/// @brief The memory of one database's records and entries, given back whole when the database
/// is emptied.
///
/// While a Scope is open on a thread, every record that thread makes (the engine's classes and
/// the plug-ins' alike, through CSpecie's own operator new) comes from the arena; other records
/// come from the heap. A record of the arena that is deleted leaves its memory there until
/// Rewind or Release. The arena takes blocks of whole pages from the system and hands them out
/// in order, so that at most one block is partly used. Not thread-safe: one thread fills an arena
/// at a time.
class RecordArena : public std::pmr::memory_resource {
public:
    RecordArena() = default;
    ~RecordArena() override;
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    /// @brief Starts handing out the arena's blocks again from the first: a reload writes over
    /// pages already touched rather than having the system map fresh ones. No record made in the
    /// arena may be left.
    void Rewind();
    /// @brief Gives back to the system the blocks past the one being filled.
    void Trim();
    /// @brief Gives every block back to the system; no record made in the arena may be left.
    void Release();

    /// @brief Makes the records of this thread in @p arena until the scope ends.
    class Scope {
    public:
        explicit Scope(RecordArena& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RecordArena* m_previous;
    };

    /// @brief Memory for a record of @p size bytes: from the arena of the thread's open scope,
    /// else from the heap.
    static void* Allocate(std::size_t size);
    /// @brief Frees what Allocate gave; memory of an arena stays there until its Release.
    static void Free(void* record) noexcept;

private:
    struct Block {
        void* base;
        std::size_t size;
    };

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    // Memory comes back whole, with Release.
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    void Enter(std::size_t block);

    std::vector<Block> m_blocks;
    // The block being filled, and the free part of it.
    std::size_t m_current = 0;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
