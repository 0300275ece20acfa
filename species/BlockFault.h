#pragma once

#include <ios>
#include <string>

/// @brief The first block of the current estimation pass that has the shape of a layout (its
/// lines numbered as the layout numbers them) but a field that cannot be read faithfully: an
/// element count wider than its field, a coefficient field holding parts of two numbers, an
/// element the table does not know.
///
/// Such a block is refused, never read with a made-up value; a reader notes here where and why,
/// so that a load that stops there, or a smart load that steps over it, can say so. One record
/// per thread: the loading engine estimates and creates on the thread of its load.
class BlockFault {
public:
    /// @brief Keeps @p reason and the offset of the line it concerns, unless a fault was noted
    /// since the last Clear.
    /// @param symbol the element symbol the fault is about, when it is an unknown one.
    static void Note(std::streamoff lineStart, std::string reason, std::string symbol = {});
    static void Clear();
    /// @brief True when a fault was noted since the last Clear.
    static bool Noted();
    static std::streamoff Line();
    static const std::string& Reason();
    /// @brief The unknown element symbol the fault is about, or empty.
    static const std::string& Symbol();
};
