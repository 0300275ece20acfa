/*
 * Writes tables of heat capacity, entropy and enthalpy over a temperature grid for all or some
 * species of a database. RunExport turns the options into one ExportSettings, loads the database,
 * resolves the names to entries and hands everything to SpeciesExport. Between loading and
 * writing, WouldOverwrite compares the output paths with the input file; it has to run at that
 * point because separate files take their names from the loaded species.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "app/SpeciesExport.h"
#include "app/TemperatureGrid.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/SpeciesDBEx.h"

namespace {

// Equal text settles it without touching the disk; otherwise equivalent finds two spellings of one
// file, such as a relative and an absolute path. With the error_code overload a target that does
// not exist yet gives false instead of an exception.
bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ignored;
    return a == b || std::filesystem::equivalent(a, b, ignored);
}

// Whether one of the export's output files is the database file itself.
bool WouldOverwrite(const ExportSettings& settings, const CSpeciesDBEx& database,
                    const std::vector<const SpeciesEntry*>& rows, const std::string& input) {
    // The continuous and multi kinds write to the target itself, so one comparison is enough; for
    // separate files the target is a folder and each file name has to be tried.
    if (settings.kind != EXPORT_SEPARATE_FILES) return SamePath(settings.target, input);
    const std::filesystem::path folder(settings.target);
    // Builds the path through SafeFileName, not from the bare name, since characters such as '/'
    // are replaced there. With folder "out" and extension "txt", species CH4 is compared as
    // out/CH4.txt.
    const auto writes = [&](const CSpecie& species) {
        return SamePath(
            (folder / SpeciesExport::SafeFileName(species.GetName(), settings.extension)).string(),
            input);
    };
    if (settings.range != EXPORT_ALL)
        return std::any_of(rows.begin(), rows.end(),
                           [&](const SpeciesEntry* entry) { return writes(*entry->species); });
    // With EXPORT_ALL the rows are empty, so the names come from the whole database.
    for (int i = 0; i < database.GetCount(); ++i)
        if (writes(*database.GetEntry(i).species)) return true;
    return false;
}

}  // namespace

int RunExport(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli export [options] FILE --kind KIND --target PATH\n"
        "Writes tables of Cp and S [J/(mol K)] and H [kJ/mol] of species of FILE over a\n"
        "temperature grid; lines end with CR LF.\n"
        "  --kind KIND          separate: one file per species in the folder PATH, named\n"
        "                       NAME.EXT ('/', '\\' and a name '.' or '..' made safe with '_');\n"
        "                       continuous: the tables one after the other in the file PATH;\n"
        "                       multi: one table in the file PATH, a column block per species\n"
        "  --target PATH        the folder (separate) or the file (continuous, multi)\n"
        "  --ext EXT            extension of the separate files (default txt)\n"
        "  --from T             first temperature in K, above 0 (default 300)\n"
        "  --to T               last temperature in K, inclusive (default 6000)\n"
        "  --step T             temperature increment in K, above 0 (default 10)\n"
        "  --species NAME       only this species (repeatable; default: all)\n"
        "  --no-cp, --no-s, --no-h   leave out the heat capacity, entropy or enthalpy\n"
        "  --absolute-h         write H(T) instead of H(T) - H(298.15 K)\n",
        {"--no-cp", "--no-s", "--no-h", "--absolute-h"},
        {"--kind", "--target", "--ext", "--from", "--to", "--step", "--species"});
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    const ArgumentParser& args = command.Args();

    ExportSettings settings;
    const std::string kind = args.Value("--kind");
    if (kind == "separate")
        settings.kind = EXPORT_SEPARATE_FILES;
    else if (kind == "continuous")
        settings.kind = EXPORT_CONTINUOUS_FILE;
    else if (kind == "multi")
        settings.kind = EXPORT_MULTI_COLUMN;
    else
        return command.UsageError("--kind must be separate, continuous or multi");
    settings.target = args.Value("--target");
    if (settings.target.empty()) return command.UsageError("--target PATH is needed");
    settings.extension = args.Value("--ext", settings.extension);
    // Each field is passed as its own default, so an option that is not given leaves the value
    // ExportSettings started with.
    if (!command.Number("--from", settings.from, settings.from) ||
        !command.Number("--to", settings.to, settings.to) ||
        !command.Number("--step", settings.step, settings.step))
        return command.UsageError("--from, --to and --step take a number of kelvins");
    // Check returns the reason for refusing the grid, or an empty string when it accepts it; a bad
    // grid is thus reported before any file is loaded.
    if (std::string reason = TemperatureGrid::Check(settings.from, settings.to, settings.step);
        !reason.empty())
        return command.UsageError(reason);
    // The three quantities are on unless switched off, and enthalpy is written as a difference
    // from 298.15 K unless --absolute-h is given.
    settings.heatCapacity = !args.Has("--no-cp");
    settings.entropy = !args.Has("--no-s");
    settings.enthalpy = !args.Has("--no-h");
    settings.enthalpyDifference = !args.Has("--absolute-h");

    const std::string& file = args.Positional()[0];
    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(file, database) != 0) return EXIT_FILE_ERROR;

    std::vector<const SpeciesEntry*> rows;
    std::set<const SpeciesEntry*> named;
    for (const std::string& name : args.Values("--species")) {
        const int ordinal = database.FindOrdinal(name, nullptr);
        if (ordinal < 0) {
            std::cerr << "morvane-cli: no species " << name << " in " << file << '\n';
            return EXIT_FILE_ERROR;
        }
        const SpeciesEntry* entry = &database.GetEntry(ordinal);
        // insert tells whether the entry is new, so a species named twice is exported once, while
        // rows keeps the order of the command line, which the pointer-ordered set would lose.
        if (named.insert(entry).second) rows.push_back(entry);
    }
    // Unknown names have already returned, so empty rows can only mean that no --species was
    // given. The range must be set before WouldOverwrite, which reads it.
    settings.range = rows.empty() ? EXPORT_ALL : EXPORT_SELECTED;
    if (WouldOverwrite(settings, database, rows, file))
        return command.UsageError("will not overwrite the input file " + file);

    std::string error;
    // Failure takes both a result of 0 and a message; a result of 0 without a message still exits
    // with EXIT_OK.
    if (SpeciesExport::ExportSpecies(settings, database, rows, &error) == 0 && !error.empty()) {
        std::cerr << "morvane-cli: " << error << '\n';
        return EXIT_FILE_ERROR;
    }
    return EXIT_OK;
}
