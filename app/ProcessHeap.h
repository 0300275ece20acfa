#pragma once

#include <cstddef>

/// @brief How a program that loads large databases lets the system lay out its heap.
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
};
