#pragma once

#include "species/Element.h"

/// @brief Relations of an element condition.
enum ElementRelation : int {
    ELEMENT_EQUAL = 0,
    ELEMENT_EQUAL_OR_GREATER = 1,
};

/// @brief One condition of a composition filter: the species holds an element a number of times.
struct ElementCondition {
    /// An entry of the element table.
    const Element* element = nullptr;
    /// An ElementRelation.
    int relation = ELEMENT_EQUAL;
    /// Count, 1 to 20.
    int count = 1;
};
