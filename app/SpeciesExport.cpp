/*
 * Writes Cp, S and H of species over a temperature grid, as a file per species, as blocks one
 * after another in a single file, or as one table with the species side by side. ExportSpecies
 * first checks the settings, builds the grid and orders the species, and opens a file only after
 * that. Header and data lines come from FormatHeaderLine and FormatExportLine, which have to agree
 * on the columns and on the form used. Output goes through a ReplacingFile, and Finish must commit
 * it for the file to take its place.
 */
#include "app/SpeciesExport.h"

#include <algorithm>
#include <filesystem>

#include "app/TemperatureGrid.h"
#include "engine/ReplacingFile.h"
#include "engine/SpeciesDBEx.h"
#include "engine/SpeciesEntry.h"
#include "species/NumberText.h"
#include "species/Specie.h"
#include "species/Units.h"
#include "species/UpperCaseLess.h"

namespace {

const char kLineEnd[] = "\r\n";

// printf "% 10.5f": a blank where the sign of a positive value would stand, padded to 10.
std::string FormatValue(double value) {
    std::string text = FormatFixed(value, 5);
    // The blank lines positive values up with negative ones: 29.1 becomes "29.10000", then "
    // 29.10000", then is padded to 10 characters, while "-241.82600" fills the 10 already.
    if (text.empty() || text[0] != '-') text.insert(0, 1, ' ');
    return PadLeft(std::move(text), 10);
}

// The labels of the enabled columns, always in the order Cp, S, H.
std::vector<const char*> Labels(const ExportSettings& settings) {
    // FormatExportLine tests the same three flags in the same order. A column added or moved here
    // must be changed there too, or values end up under the wrong labels.
    std::vector<const char*> labels;
    if (settings.heatCapacity) labels.push_back("Cp");
    if (settings.entropy) labels.push_back("S");
    if (settings.enthalpy) labels.push_back(settings.enthalpyDifference ? "H-H298" : "H");
    return labels;
}

std::string ReplaceUnsafe(std::string part) {
    for (char& c : part)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // As a whole file name these would mean the folder itself or its parent. Dots inside a longer
    // part are kept, so "a..b" stays as it is.
    if (part == "." || part == "..") std::replace(part.begin(), part.end(), '.', '_');
    return part;
}

// The species in the database's name order: a stable sort keeps equal names in the order handed
// in, as the database keeps entries of equal names in insertion order.
std::vector<const CSpecie*> SpeciesInNameOrder(const ExportSettings& settings,
                                               const CSpeciesDBEx& database,
                                               const std::vector<const SpeciesEntry*>& rows) {
    // Holds bare pointers, so the database and the entries must stay alive and unchanged while the
    // export runs.
    std::vector<const CSpecie*> species;
    // The whole database is taken in its own order, without sorting, and rows is ignored.
    if (settings.range == EXPORT_ALL) {
        for (int i = 0; i < database.GetCount(); ++i)
            species.push_back(database.GetEntry(i).species.get());
        return species;
    }
    // Rows without an entry or without a species are passed over, so the list may be shorter than
    // rows, or empty.
    for (const SpeciesEntry* entry : rows)
        if (entry && entry->species) species.push_back(entry->species.get());
    std::stable_sort(species.begin(), species.end(), [](const CSpecie* a, const CSpecie* b) {
        return UpperCaseLess()(a->GetName(), b->GetName());
    });
    return species;
}

// One species' block of the separate-files and continuous kinds.
void WriteBlock(std::ostream& out, const ExportSettings& settings, const CSpecie& species,
                const std::vector<double>& grid) {
    // The nullptr for the header and the false for the data lines both select the normal form,
    // with the temperature in front. They belong together: changing one alone would shift the
    // labels against the values.
    out << "SPECIE\t" << species.GetName() << " DATA : " << kLineEnd;
    out << SpeciesExport::FormatHeaderLine(settings, nullptr) << kLineEnd;
    for (double t : grid)
        out << SpeciesExport::FormatExportLine(settings, species, t, false) << kLineEnd;
    out << "END" << kLineEnd;
}

// Returns 0, the failure result of ExportSpecies, so that a refusal can set the reason and return
// in one statement. The caller may pass no error string.
int Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return 0;
}

// Puts the file in place only when everything reached it (a full disk may show only at the
// close); otherwise nothing of it is left behind.
bool Finish(ReplacingFile& out, const std::string& path, std::string* error) {
    if (out.Commit()) return true;
    Fail(error, "cannot write " + path);
    return false;
}

}  // namespace

// In the column-block form the line begins with a tab and has no temperature label, so the blocks
// of several species can be appended to one another directly.
std::string SpeciesExport::FormatHeaderLine(const ExportSettings& settings,
                                            const CSpecie* species) {
    std::string line = species ? std::string() : PadRight("T,K", 8);
    for (const char* label : Labels(settings)) {
        line += '\t';
        if (species)
            line.append(label).append("(").append(species->GetName()).append(")");
        else
            line += PadRight(label, 10);
    }
    return line;
}

std::string SpeciesExport::FormatExportLine(const ExportSettings& settings, const CSpecie& species,
                                            double t, bool blockForm) {
    std::string line = blockForm ? std::string() : PadLeft(FormatFixed(t, 1), 6);
    // GetCpR gives Cp/R, a pure number. The factor 0.001 turns the gas constant from per kmol into
    // per mol, so a Cp/R of 3.5 gives about 29.1 J/(mol K). Entropy is scaled the same way.
    if (settings.heatCapacity) line += '\t' + FormatValue(species.GetCpR(t) * kGasConstant * 0.001);
    if (settings.entropy) line += '\t' + FormatValue(species.GetSR(t) * kGasConstant * 0.001);
    if (settings.enthalpy) {
        // Multiplying H/(RT) by R and T gives J/kmol, and 1e-6 turns that into kJ/mol.
        double h = species.GetHRT(t) * kGasConstant * t * 1e-6;
        // 0.00029815 is 298.15 K times the same 1e-6, so it is tied to kStandardTemperature: if
        // one changes, the other must too.
        if (settings.enthalpyDifference)
            h -= species.GetHRT(kStandardTemperature) * kGasConstant * 0.00029815;
        line += '\t' + FormatValue(h);
    }
    return line;
}

std::string SpeciesExport::SafeFileName(const std::string& name, const std::string& extension) {
    std::string file = ReplaceUnsafe(name) + "." + ReplaceUnsafe(extension);
    // Catches what the two parts make together: an empty name and an empty extension join to ".",
    // which becomes "_".
    if (file.find_first_not_of('.') == std::string::npos)
        std::replace(file.begin(), file.end(), '.', '_');
    return file;
}

int SpeciesExport::ExportSpecies(const ExportSettings& settings, const CSpeciesDBEx& database,
                                 const std::vector<const SpeciesEntry*>& rows, std::string* error) {
    // Cleared first, so that a result of 0 with an empty text can mean that there was nothing to
    // export.
    if (error) error->clear();
    if (settings.kind != EXPORT_SEPARATE_FILES && settings.kind != EXPORT_CONTINUOUS_FILE &&
        settings.kind != EXPORT_MULTI_COLUMN)
        return Fail(error, "unknown export kind " + std::to_string(settings.kind));
    // SpeciesInNameOrder treats whatever is not EXPORT_ALL as a list of rows, so an unknown range
    // has to be stopped here.
    if (settings.range != EXPORT_ALL && settings.range != EXPORT_SELECTED &&
        settings.range != EXPORT_FILTERED)
        return Fail(error, "unknown export range " + std::to_string(settings.range));
    if (settings.target.empty()) return Fail(error, "no target given");
    std::vector<double> grid;
    // Build is given the error pointer itself, so no reason is set here.
    if (!TemperatureGrid::Build(settings.from, settings.to, settings.step, false, grid, error))
        return 0;
    const std::vector<const CSpecie*> species = SpeciesInNameOrder(settings, database, rows);
    // Returning before any file is opened leaves an existing target as it is. It also guarantees
    // the first species that the multi-column table relies on.
    if (species.empty()) return 0;

    if (settings.kind == EXPORT_SEPARATE_FILES) {
        const std::filesystem::path folder(settings.target);
        for (const CSpecie* s : species) {
            const std::string path =
                (folder / SafeFileName(s->GetName(), settings.extension)).string();
            ReplacingFile out(path);
            if (!out.IsOpen()) return Fail(error, "cannot write " + path);
            WriteBlock(out.Stream(), settings, *s, grid);
            // Each file is committed by itself: if the third species fails, the files of the first
            // two stay in place and the result is still 0.
            if (!Finish(out, path, error)) return 0;
        }
        return 1;
    }

    ReplacingFile file(settings.target);
    if (!file.IsOpen()) return Fail(error, "cannot write " + settings.target);
    std::ostream& out = file.Stream();
    if (settings.kind == EXPORT_CONTINUOUS_FILE) {
        for (const CSpecie* s : species) WriteBlock(out, settings, *s, grid);
    } else {
        // With Cp and S enabled for species A and B, the header reads T,K, Cp(A), S(A), Cp(B),
        // S(B), separated by tabs.
        std::string header = PadRight("T,K", 8);
        for (const CSpecie* s : species) header += FormatHeaderLine(settings, s);
        out << header << kLineEnd;
        for (double t : grid) {
            // The first species is written in the normal form and brings the temperature; the
            // others use the block form, so each row has one temperature and its fields match the
            // header.
            std::string line = FormatExportLine(settings, *species.front(), t, false);
            for (std::size_t i = 1; i < species.size(); ++i)
                line += FormatExportLine(settings, *species[i], t, true);
            out << line << kLineEnd;
        }
    }
    return Finish(file, settings.target, error) ? 1 : 0;
}
