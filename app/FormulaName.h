#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "species/Composition.h"

/// @brief Species names that are plain formulas, and whether a composition fits them.
///
/// A plain formula is a run of element symbols, each followed by an optional count, and then an
/// optional charge of '+' or '-' signs (each sign one electron fewer or more). Names with other
/// characters (CH2(S), C2H4-1, iC3H7) are no plain formulas. A name with lower-case letters is read
/// with symbols as spelt (Co is cobalt, CO carbon and oxygen); an all-capital name, as Chemkin
/// files write them, in every way its letters split into symbols (SIH4 reads as S I H4 and as
/// Si H4). The electron symbol E is never read from the letters of a name.
class FormulaName {
public:
    /// @brief Every reading of @p name as a plain formula; empty when it is none.
    static std::vector<Composition> Readings(std::string_view name);

    /// @brief True when @p name is a plain formula with a reading that names the same elements
    /// as @p composition (electrons aside) but none with the same counts.
    /// @param expected receives the formula text of that reading.
    static bool Contradicts(std::string_view name, const Composition& composition,
                            std::string* expected);
};
