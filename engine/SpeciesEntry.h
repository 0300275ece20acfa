#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "species/Specie.h"

/// @brief One species of a database with what the views need to know of it.
///
/// A database holds its entries where they were made until they are deleted, so views may keep
/// pointers to them.
struct SpeciesEntry {
    /// The record; destroyed with the entry.
    std::unique_ptr<CSpecie> species;
    /// Stable identity for the life of a document: the record as first loaded; copies keep the
    /// identifier of what they were copied from.
    const CSpecie* identifier = nullptr;
    /// Name of the file the species came from, held once by its database; null when none.
    const std::string* source = nullptr;
    /// The whole note a Cantera YAML file gave the species, when the record's comment holds only
    /// part of it (a long or multi-line note); written back to YAML in place of the record's.
    std::unique_ptr<std::string> note;
    /// Position in name order from 0; -1 until the next Reindex.
    int ordinal = -1;
    /// Display colour 0x00BBGGRR; 0 until set.
    std::uint32_t colour = 0;
    /// Line of the source text where the species' entry begins, from 1; 0 when not read from
    /// text.
    int line = 0;
    /// True when the source is the database's own.
    bool fromDatabaseFile = false;

    /// @brief The name of the file the species came from; empty when none.
    const std::string& Source() const { return source ? *source : None(); }
    /// @brief The YAML note kept beside the record; empty when none.
    const std::string& Note() const { return note ? *note : None(); }

private:
    static const std::string& None() {
        static const std::string none;
        return none;
    }
};
