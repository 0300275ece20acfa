#pragma once

#include <istream>
#include <string>

class MemoryInputStream;

/// @brief Line numbers and texts of places in a text stream given by their offsets.
///
/// Offsets asked for in increasing order are counted on from the last one, so numbering every
/// species of a load reads the text once. A stream in memory is read where it lies; any other is
/// read through and left where it was.
class LineCounter {
public:
    explicit LineCounter(std::istream& in);

    /// @brief The number, from 1, of the line that holds @p offset.
    int LineOf(std::streamoff offset);
    /// @brief The line that starts at @p offset, without its line end (at most 1023 characters).
    std::string TextAt(std::streamoff offset);

private:
    std::istream& m_in;
    const MemoryInputStream* m_memory;
    std::streamoff m_counted = 0;
    int m_line = 1;
};
