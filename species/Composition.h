#pragma once

#include <map>
#include <string>
#include <string_view>

#include "species/Element.h"

/// @brief Orders table entries by symbol, ignoring case, as the element table does.
struct ElementLess {
    bool operator()(const Element* a, const Element* b) const;
};

/// @brief Element counts of a species; entries point into the element table, counts are never 0.
using Composition = std::map<const Element*, int, ElementLess>;

/// @brief Sum of atomic mass times count, g/mol.
double MolecularWeight(const Composition& composition);

/// @brief The formula text: symbols with counts in table order, electrons as a charge sign.
std::string FormatComposition(const Composition& composition);

/// @brief Reads one element field of a record into @p composition.
///
/// @p symbol holds the field's two symbol characters, @p count its count columns. Unknown symbols
/// and zero counts are skipped; an element already present keeps its first count. Returns the
/// electron count the field contributes to the charge (0 when it names no electron).
int AddElementField(Composition& composition, std::string_view symbol, std::string_view count,
                    bool* isElectron = nullptr);
