#pragma once

#include <istream>
#include <string>

/// @brief Longest line the readers keep; longer lines are cut (the rest is consumed).
constexpr std::size_t kMaxLineLength = 1023;

/// @brief Reads up to and including the next line feed (not stored), keeping at most
/// kMaxLineLength characters. False when nothing could be read.
bool ReadTextLine(std::istream& in, std::string& line);
