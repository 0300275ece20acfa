#pragma once

#include <string>

/// @brief One entry of the element table: symbol as conventionally spelt and atomic mass.
struct Element {
    std::string symbol;
    double mass;  ///< g/mol
};
