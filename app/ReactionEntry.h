#pragma once

class CSpecie;

/// @brief One species of a reaction side with its stoichiometric coefficient.
struct ReactionEntry {
    /// The record in the document's database; not owned, and it must outlive the entry.
    const CSpecie* species = nullptr;
    /// Greater than 0.
    double coefficient = 1;
};
