#pragma once

#include <string>

/// @brief One row of a database comparison: a name found in one database only.
struct ComparisonRow {
    /// The species name as the database holding it spells it.
    std::string name;
    /// True when the first database holds the name (and so the second does not).
    bool inFirst = false;

    /// @brief "Present" or "Not present" for the column of the first database.
    const char* FirstText() const { return inFirst ? "Present" : "Not present"; }
    /// @brief "Present" or "Not present" for the column of the second database.
    const char* SecondText() const { return inFirst ? "Not present" : "Present"; }
};
