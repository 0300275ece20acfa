#pragma once

#include <cstddef>

/// @brief How a program that loads large databases lets the system lay out its heap, and what
/// the heap holds.
///
/// A load of 100,000 species touches some 150 MB of fresh heap in small allocations; on a
/// virtual machine every first touch of a 4 KiB page is a costly fault, and such faults took
/// half the time of a whole cold load. The heap is reserved ahead and marked for huge pages, so
/// that one fault maps 2 MiB.
class ProcessHeap {
public:
    /// @brief Reserves @p reserve bytes of heap ahead and asks for huge pages over them. Call
    /// first thing in main; does nothing where the system or the allocator offers no such hint.
    static void PreferHugePages(std::size_t reserve = std::size_t(512) << 20);
    /// @brief Gives the pages of freed heap back to the system; a long-running program calls it
    /// when a large part of its data has gone. Does nothing where the allocator cannot.
    static void GiveBackFreed();
    /// @brief Bytes handed out by the allocator and not yet freed; 0 where it cannot tell.
    static std::size_t InUseBytes();
    /// @brief The process's resident set in bytes; 0 where the system cannot tell.
    static std::size_t ResidentBytes();
};
