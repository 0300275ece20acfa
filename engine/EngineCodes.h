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

/// @brief Registers the texts of the engine's codes, once per process. The first object request
/// does so; a load that never reaches the engine (a Cantera YAML file) still reports these codes.
void RegisterEngineCodes();
