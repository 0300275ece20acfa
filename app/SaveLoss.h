#pragma once

#include <string>

/// @brief What a save would destroy, said before it happens.
///
/// Replacing a file is asked about by the save dialog already; this is the second question, for
/// the saves after which data that were there are gone for good: a names-only Chemkin input file
/// written over a file that holds more than names, and a save over the document's own source
/// file that keeps less than the source held (fewer species, or a format that keeps less).
class SaveLoss {
public:
    struct Save {
        /// @brief The file to be written.
        std::string target;
        /// @brief A DatabaseFormat.
        int format = 0;
        /// @brief The species to be written, and those of the document.
        int saved = 0;
        int total = 0;
        /// @brief The document's source file and the name of the format it was read as
        /// (DatabaseFileLoader::FormatName: "binary image", "Cantera YAML", "text").
        std::string source;
        std::string sourceFormat;
    };

    /// @brief The text of the question, ending in one that Yes answers; empty when nothing that
    /// the target holds now is lost.
    static std::string Describe(const Save& save);

    /// @brief True when the file at @p path is a names-only Chemkin input file as the program
    /// writes them (its banner line, then "ELEMENTS"), or holds nothing.
    static bool HoldsOnlyNames(const std::string& path);
};
