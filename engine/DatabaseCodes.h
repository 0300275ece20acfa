#pragma once

#include <cstdint>

/// @brief Error codes of the species database and its files.
enum DatabaseCode : int {
    DB_INVALID_ARGUMENT = 800,
    DB_STREAM_ERROR = 801,
    DB_MEMORY_FAULT = 802,
    DB_INVALID_STREAM = 805,
    DB_SIZE_MISMATCH = 809,
};

/// @brief The first byte of a binary database image.
constexpr std::uint8_t kImageMarker = 0xB1;
