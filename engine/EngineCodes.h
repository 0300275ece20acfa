#pragma once

/// @brief Error codes of the loading engine and the species wrappers.
enum EngineCode : int {
    ERR_NO_COMPATIBLE_DATA = 1000,
    ERR_INVALID_ARGUMENT = 1001,
    ERR_AMBIGUITY = 1002,
    ERR_LOAD_FAILED = 1003,
    ERR_END_OF_DATA = 1004,
    ERR_BINARY_STREAM = 1005,
    ERR_USER_FUNCTION = 1006,
    ERR_WARNING = 1007,
    ERR_SEEMS_BINARY = 1008,
    ERR_NOT_A_SPECIE = 3000,
};

/// @brief Codes of the species database (CSpeciesDBEx registers their texts); the engine and the
/// file reading helper return some of them too.
enum DatabaseCode : int {
    ERR_DB_INVALID_ARGUMENT = 800,
    ERR_DB_STREAM_ERROR = 801,
    /// An allocation failed somewhere in a load or save; the operation stopped there.
    ERR_MEMORY_FAULT = 802,
    ERR_DB_INVALID_STREAM = 805,
    /// Species that a text format cannot hold were left out of the file.
    ERR_DB_SPECIE_NOT_SAVED = 808,
    ERR_DB_SIZE_MISMATCH = 809,
};

/// @brief Text of ERR_MEMORY_FAULT, registered by the engine as well as by the database.
constexpr const char* kMemoryFaultText = "CSpeciesDBEx: Memory fault";
