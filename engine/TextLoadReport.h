#pragma once

#include <ios>
#include <string>
#include <vector>

/// @brief A line of the text a load read: where it starts, its number from 1 and its text (cut
/// at its line end).
struct TextPlace {
    std::streamoff offset = -1;
    int line = 0;
    std::string text;

    bool Known() const { return offset >= 0; }
};

/// @brief Two thermo entries of one name in one file, the second after the first.
struct DuplicateEntry {
    std::string name;
    int firstLine = 0;
    int line = 0;
};

/// @brief What a text load learnt besides its species: where and why it stopped, what a smart
/// load stepped over, and what a Chemkin mechanism file declares.
///
/// The loading engine and its detectors fill the report of the load running on their thread
/// (Active); the species database resolves offsets to line numbers at the end of the load.
struct TextLoadReport {
    /// Where a load that stopped stopped, and why (empty: no class recognises the text there).
    TextPlace stop;
    std::string stopReason;
    /// Lines a smart load stepped over, and the first of them.
    int skippedLines = 0;
    TextPlace firstSkipped;
    /// Of these, lines that begin what looks like a block (1 in column 80, then lines with 2, 3
    /// and 4 there), and the first of them.
    int skippedBlocks = 0;
    TextPlace firstSkippedBlock;
    /// Why the first of them was refused, when a reader refused it; else empty.
    std::string skippedBlockReason;
    /// A THERMO header was read: a file of nothing else holds no species, rightly.
    bool thermoHeader = false;
    /// The header said THERMO ALL: the file means to hold the data of every species it declares.
    bool thermoAll = false;
    /// The text holds the ELEMENTS, SPECIES or REACTIONS section of a mechanism file.
    bool mechanism = false;
    /// What the SPECIES and ELEMENTS sections declare, in their order.
    std::vector<std::string> declaredSpecies;
    std::vector<std::string> declaredElements;
    /// Declared species without a thermo entry in the file.
    std::vector<std::string> missingThermo;
    std::vector<DuplicateEntry> duplicates;
    /// Set by the engine before each object is created: where its text starts.
    std::streamoff objectStart = -1;

    void Clear() { *this = TextLoadReport(); }

    /// @brief The report of the text load running on this thread, or null.
    static TextLoadReport* Active();
    /// @brief Makes @p report the one Active returns on this thread while it lives.
    class Scope {
    public:
        explicit Scope(TextLoadReport* report);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TextLoadReport* m_previous;
    };
};
