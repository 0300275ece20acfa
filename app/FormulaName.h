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

    /// @brief For every character of @p name, whether it is drawn as a subscript: the digits of a
    /// count, and nothing else.
    ///
    /// A run of digits is a count when it follows ")" or "]", or the end of an element symbol (the
    /// electron E aside): a capital that is a symbol (C, H), a small letter that with the capital
    /// before it spells one as written (Cl), or a capital that with the capital before it spells
    /// one in all capitals (CL, AL2O3). A count neither begins with 0 nor runs past three digits.
    /// Any other run stays on the base line: at the start of the name (1,1-C2H2F2), after a comma,
    /// a hyphen, an underscore, "(" or a letter that ends no symbol (X000001_O2, T-C4H9, C2H4-1).
    /// Names may be all in capitals, so a run after letters that end a symbol in either reading
    /// (CO2: C O or Co) is a count.
    static std::vector<bool> Subscripts(std::string_view name);
};
