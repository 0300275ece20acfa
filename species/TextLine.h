#pragma once

#include <istream>
#include <string>
#include <string_view>

/// @brief Longest line the readers keep; longer lines are cut (the rest is consumed).
constexpr std::size_t kMaxLineLength = 1023;

/// @brief Reads up to and including the next line feed (not stored), keeping at most
/// kMaxLineLength characters. False when nothing could be read.
///
/// The rest of a longer line is consumed without being held anywhere, so that a file without
/// line ends (a block of zero bytes, say) costs no more memory than one line.
bool ReadTextLine(std::istream& in, std::string& line);

/// @brief True for a line of nothing but blanks, tabs and carriage returns (or nothing at all):
/// the readers step over such a line wherever they would step over a comment line, so that an
/// empty line reads the same with LF and with CR LF line ends.
bool IsBlankLine(std::string_view line);

/// @brief Position of the first of @p chars in @p text, or npos. Much faster than
/// find_first_of for the few characters the readers cut lines at.
std::size_t FindFirstOf(std::string_view text, std::string_view chars);

/// @brief True when the first word of @p line, after cutting it at its first '!' or '/', is END
/// in any case ("END", "end", "END PRODUCTS"); "end" inside a longer word is not. The one test
/// of the end marker for the detectors and the readers alike.
bool IsEndLine(std::string_view line);

/// @brief Where a block just read ends, for a later SeekBlockEnd; -1 when the block ran to the
/// end of the stream (the stream is then no longer good and cannot tell its position).
std::streampos TellBlockEnd(std::istream& in);

/// @brief Moves a good stream to @p end, or to its end with the end-of-file bit set when @p end
/// is -1, so that the end-of-data check sees a used-up stream rather than a failed seek.
void SeekBlockEnd(std::istream& in, std::streampos end);
