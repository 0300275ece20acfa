#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "species/Specie.h"

/// @brief One species of a database with what the views need to know of it.
struct SpeciesEntry {
    /// The record; destroyed with the entry.
    std::unique_ptr<CSpecie> species;
    /// Name of the file the species came from, shared by the entries of one file.
    std::shared_ptr<const std::string> source;
    /// True when the source is the database's own.
    bool fromDatabaseFile = false;
    /// Position in name order from 0; -1 until the next Reindex.
    int ordinal = -1;
    /// Stable identity for the life of a document: the record as first loaded; copies keep the
    /// identifier of what they were copied from.
    const CSpecie* identifier = nullptr;
    /// Display colour 0x00BBGGRR; 0 until set.
    std::uint32_t colour = 0;
    /// Line of the source text where the species' entry begins, from 1; 0 when not read from
    /// text.
    int line = 0;
    /// The whole note a Cantera YAML file gave the species, when the record's comment holds only
    /// part of it (a long or multi-line note); written back to YAML in place of the record's.
    std::string note;

    /// @brief The name of the file the species came from; empty when none.
    const std::string& Source() const {
        static const std::string none;
        return source ? *source : none;
    }
};
