#pragma once

#include <cstdint>

/// @brief Error codes of the species database and its files (CSpeciesDBEx registers their
/// texts); the engine and the file reading helper return some of them too.
enum DatabaseCode : int {
    DB_INVALID_ARGUMENT = 800,
    DB_STREAM_ERROR = 801,
    /// An allocation failed somewhere in a load or save; the operation stopped there.
    DB_MEMORY_FAULT = 802,
    DB_INVALID_STREAM = 805,
    /// Species that a text format cannot hold were left out of the file.
    DB_SPECIE_NOT_SAVED = 808,
    DB_SIZE_MISMATCH = 809,
    /// The file holds no bytes, or only blanks and line ends.
    DB_EMPTY_FILE = 811,
    /// A text file of something, but not one species nor a THERMO header.
    DB_NO_SPECIES = 812,
};

/// @brief Text of DB_MEMORY_FAULT, registered by the engine as well as by the database.
constexpr const char* kMemoryFaultText = "CSpeciesDBEx: Memory fault";

/// @brief The first byte of a binary database image.
constexpr std::uint8_t kImageMarker = 0xB1;
