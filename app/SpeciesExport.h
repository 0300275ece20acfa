#pragma once

#include <string>
#include <vector>

#include "app/ExportSettings.h"

class CSpecie;
class CSpeciesDBEx;
struct SpeciesEntry;

/// @brief Writes tables of Cp, S and H of species over a temperature grid into text files.
///
/// Species are written in the database's name order whatever order they are handed in. Files
/// end their lines with CR LF. Columns, in this order, each when its flag is set:
/// Cp = Cp/R x R x 0.001 and S = S/R x R x 0.001 in J/(mol K); H = H/(R T) x R x T x 1e-6 in
/// kJ/mol, less H(298.15 K) with the enthalpy difference flag.
class SpeciesExport {
public:
    /// @brief Runs the export described by @p settings.
    ///
    /// @param database the document's database, exported whole for range All.
    /// @param rows for ranges Selected and Filtered, the entries of the species list's rows of
    /// that range.
    /// @param error receives the reason when the export is refused or a file cannot be written;
    /// left empty when there is simply nothing to export.
    /// @return 1 when the writing ran to its end; 0 when there was nothing to export, the
    /// settings were refused (before anything is written) or a file could not be written.
    static int ExportSpecies(const ExportSettings& settings, const CSpeciesDBEx& database,
                             const std::vector<const SpeciesEntry*>& rows,
                             std::string* error = nullptr);

    /// @brief The column header line, without line end.
    ///
    /// Normal form: "T,K" padded to 8, then a tab and each label padded to 10. Column-block form
    /// (@p species given): no temperature label; a tab and "label(name)" per column.
    static std::string FormatHeaderLine(const ExportSettings& settings, const CSpecie* species);

    /// @brief One data line at @p t, without line end: the temperature "%6.1f" (normal form
    /// only), then a tab and "% 10.5f" of each column's value.
    static std::string FormatExportLine(const ExportSettings& settings, const CSpecie& species,
                                        double t, bool blockForm);

    /// @brief The name of the file a separate-files export writes for a species: name, ".",
    /// extension, made safe to be one file inside the target folder.
    ///
    /// Folder separators ('/' and '\\') and NUL bytes become '_'; a name or extension that is "."
    /// or ".." has its dots replaced by '_', as has a result made only of dots.
    static std::string SafeFileName(const std::string& name, const std::string& extension);
};
