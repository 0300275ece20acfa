#pragma once

#include <filesystem>
#include <string>
#include <system_error>

/// @brief Which species an export covers.
enum ExportRange : int {
    EXPORT_ALL = 0,       ///< the whole database of the document
    EXPORT_SELECTED = 1,  ///< the selected rows of the species list
    EXPORT_FILTERED = 2,  ///< every row of the species list, that is what passes its filter
};

/// @brief How an export lays out its files.
enum ExportKind : int {
    EXPORT_SEPARATE_FILES = 0,   ///< one file per species in the target folder
    EXPORT_CONTINUOUS_FILE = 1,  ///< the blocks of all species one after the other in one file
    EXPORT_MULTI_COLUMN = 2,     ///< one table with a block of columns per species
};

/// @brief The folder exports go to until the user picks one: the system's temporary folder.
inline std::string DefaultExportFolder() {
    // The overload with an error code: a bad TMPDIR must not throw out of a constructor.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

/// @brief What the data export writes and where; one per document, kept for its lifetime only.
struct ExportSettings {
    /// An ExportRange.
    int range = EXPORT_ALL;
    /// An ExportKind.
    int kind = EXPORT_SEPARATE_FILES;
    /// First temperature, K.
    double from = 300;
    /// Upper bound of the temperatures, K, inclusive.
    double to = 6000;
    /// Temperature increment, K.
    double step = 10;
    /// Separate files: the folder of the output files; otherwise the path of the one output file.
    std::string target = DefaultExportFolder();
    /// Separate files only: extension of the output files, without the dot.
    std::string extension = "txt";
    /// Write S.
    bool entropy = true;
    /// Write H.
    bool enthalpy = true;
    /// Write Cp.
    bool heatCapacity = true;
    /// Write H(T) - H(298.15 K) instead of H(T); matters only with enthalpy set.
    bool enthalpyDifference = true;
};
