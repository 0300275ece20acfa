/*
 * Fits NASA polynomials to the species of a database or to one table of measured values, prints
 * the quality of each fit and writes the fitted records to a file. RunFit first rewrites the
 * arguments with JoinRange, then gathers the options into FitSettings, and after that takes one of
 * two branches, table or database, which both fill the same list of Fitted. From there on the path
 * is shared: refused fits are reported and dropped, the others go to PrintQuality and into a
 * result database that is saved last. The exit status depends on refused fits and on fits beyond
 * the threshold, not on skipped records.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/NasaFitter.h"
#include "app/ThermoTableReader.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/DatabaseCodes.h"
#include "engine/SpeciesDBEx.h"
#include "species/ChemkinBlockReader.h"
#include "species/ElementTable.h"
#include "species/GenericFactory.h"
#include "species/NumberText.h"

namespace {

const char kUsage[] =
    "Usage: morvane-cli fit [options] IN OUT\n"
    "       morvane-cli fit [options] --table TABLE --name NAME --composition \"C 1 H 4\" OUT\n"
    "Fits NASA polynomials to the species of IN (records of any layout: NASA-9 to NASA-7\n"
    "above all) or to a table of T, Cp, S and H-H298 (K, J/(mol K), J/(mol K), kJ/mol; a\n"
    "header row names the columns, JANAF's own layout included), and writes the fitted\n"
    "records to OUT. Cp/R is fitted by least squares; Cp, dCp/dT, H and S are continuous at\n"
    "the common temperature, and H and S equal the source's at 298.15 K (or at the range's\n"
    "lower end above it), all exactly. Prints the quality of every fit: the largest\n"
    "deviations of Cp, H and S and where, and the largest relative jump at the inner bounds.\n"
    "Exit status 0 when every fit meets its threshold, 3 when one misses it or a species\n"
    "cannot be fitted, 1 when a file cannot be read or written or nothing was fitted.\n"
    "  --species NAME       only this species of IN (repeatable; default: all)\n"
    "  --tmid T|auto        the common temperature of NASA-7 records, or chosen by the fit\n"
    "                       (default 1000 K, chosen when 1000 K lies outside the range)\n"
    "  --range TMIN TMAX    the range of the fit (default: each source's own); records of IN\n"
    "                       whose range does not hold it are skipped\n"
    "  --nasa9 BOUNDS       NASA-9 records with inner bounds BOUNDS (\"1000,6000\"; \"none\"\n"
    "                       for one interval) instead of NASA-7\n"
    "  --threshold PCT      the largest deviation of Cp a good fit shows, % (default 0.5)\n"
    "  --minimax            reweight the least squares towards the smallest largest deviation\n"
    "                       of Cp (some 40 times slower)\n"
    "  --to FORMAT          thermo or chemkin (THERMO text, the default), binary or yaml\n"
    "  --tsv                the quality as tab-separated values with a header row\n"
    "  --table TABLE        fit the table TABLE; with it:\n"
    "  --name NAME          the species' name\n"
    "  --composition TEXT   its elements and counts, \"C 1 H 4\"\n"
    "  --phase G|L|S|C      its phase (default G)\n"
    "  --hf298 KJ           its H(298.15) in kJ/mol where the table has no delta-f H column\n"
    "                       (default 0)\n";

// "--range A B" becomes "--range=A,B", as the parser takes one value per option.
std::vector<char*> JoinRange(int argc, char** argv, std::vector<std::string>& storage) {
    std::vector<char*> out;
    // out holds pointers into these strings, so storage must never reallocate: moving a short
    // string would move its characters and leave the pointer dangling. At most one string is added
    // per argument, so argc is enough.
    storage.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        // Only the separate form with two arguments after it is joined: "--range 300 3000" becomes
        // "--range=300,3000". Anything else, including an already joined "--range=300,3000", is
        // passed on as it is.
        if (!std::strcmp(argv[i], "--range") && i + 2 < argc) {
            storage.push_back(std::string("--range=") + argv[i + 1] + "," + argv[i + 2]);
            out.push_back(storage.back().data());
            // Skips the two temperatures; the loop's own increment skips "--range" itself.
            i += 2;
            continue;
        }
        out.push_back(argv[i]);
    }
    return out;
}

// Reads positive, finite numbers separated by commas into values, replacing what was there. Empty
// text gives false, as does an item with anything left over after the number. After false, values
// may hold the items read before the bad one.
bool ReadNumbers(const std::string& text, std::vector<double>& values) {
    values.clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        std::size_t used = 0;
        const double value = ParseDouble(item, &used);
        // !(value > 0.0) refuses NaN as well as zero and negative numbers; an empty item, as in
        // "1000,,6000", fails because used cannot be nonzero and equal to 0.
        if (used == 0 || used != item.size() || !(value > 0.0) || !std::isfinite(value))
            return false;
        values.push_back(value);
    }
    return !values.empty();
}

// "C 1 H 4": element symbols each followed by a whole count.
std::string ReadComposition(const std::string& text, Composition& composition) {
    std::istringstream in(text);
    std::string symbol, count;
    // Tokens are split at blanks, so "C 1 H 4" gives C once and H four times, while "C1 H4" fails
    // because "C1" is taken as the symbol.
    while (in >> symbol) {
        if (!(in >> count)) return "the element " + symbol + " has no count";
        const Element* element = FindElement(symbol);
        if (!element) return "no element " + symbol;
        const int n = ParseInt(count);
        // The search for other characters than digits refuses texts such as "4x" or "+4", which
        // the parsed number alone might not reveal.
        if (n <= 0 || count.find_first_not_of("0123456789") != std::string::npos || n > 999)
            return "the count of " + symbol + " must be a whole number from 1 to 999";
        // emplace does not replace an existing key, so a repeated element as in "H 2 C 1 H 2" is
        // an error and its counts are not added up.
        if (!composition.emplace(element, n).second)
            return "the element " + symbol + " is named twice";
    }
    // An empty string means success here; the caller puts any other text behind "--composition: ".
    return composition.empty() ? "no element given" : "";
}

// Turns a fraction into percent with 3 digits, so 0.005 is shown as 0.5.
std::string Percent(double relative) {
    return FormatGeneral(relative * 100.0, 3);
}

// Pairs a fit with the name to print for it. The name is kept here because a refused fit has no
// record to take it from, only an error text.
struct Fitted {
    std::string name;
    FitResult result;
};

// Prints one row per fit, as aligned columns or tab-separated. Each fit must have a record behind
// it, so RunFit passes only the good ones. The header, the widths and each row have 14 cells that
// must stay in step: three to identify the fit, three for each of Cp, H and S, then the jump and
// the verdict.
void PrintQuality(const std::vector<Fitted>& fits, bool tsv) {
    // Each function's largest relative deviation, its size in the function's unit and where it
    // lies.
    const std::size_t widths[] = {18, 10, 6, 7, 9, 6, 7, 9, 6, 7, 9, 6, 8, 0};
    CommandSupport::PrintRow({"Species", "Range [K]", "Tmid", "Cp %", "J/mol/K", "at K", "H %",
                              "kJ/mol", "at K", "S %", "J/mol/K", "at K", "Jump", "Verdict"},
                             widths, tsv);
    for (const Fitted& fit : fits) {
        const FitQuality& q = fit.result.quality;
        // Joins the inner bounds with commas, such as "1000,6000"; a trailing star marks a common
        // temperature that was chosen by the fit.
        std::string inner;
        for (double bound : q.bounds) inner += (inner.empty() ? "" : ",") + FormatGeneral(bound, 6);
        if (q.commonChosen) inner += "*";
        std::vector<std::string> row = {
            fit.name, FormatGeneral(q.tmin, 6) + "-" + FormatGeneral(q.tmax, 6), inner};
        for (const FitDeviation* d : {&q.cp, &q.h, &q.s}) {
            row.push_back(Percent(d->relative));
            row.push_back(FormatGeneral(d->absolute, 3));
            row.push_back(FormatGeneral(d->at, 6));
        }
        row.push_back(FormatGeneral(q.LargestJump(), 2));
        row.push_back(q.Meets() ? "ok" : "misses " + Percent(q.threshold) + " %");
        CommandSupport::PrintRow(row, widths, tsv);
    }
}

}  // namespace

int RunFit(int argc, char** argv) {
    std::vector<std::string> storage;
    // storage has to live as long as args, whose pointers lead into it, so it is declared in this
    // function and not inside JoinRange.
    std::vector<char*> args = JoinRange(argc, argv, storage);
    bool table = false;
    // The number of files Start must expect depends on --table, so it is looked for before the
    // real parsing. Comparing only 7 characters finds both "--table FILE" and "--table=FILE".
    for (char* arg : args) table = table || !std::strncmp(arg, "--table", 7);
    CommandSupport command(kUsage, {"--tsv", "--minimax"},
                           {"--species", "--tmid", "--range", "--nasa9", "--threshold", "--to",
                            "--table", "--name", "--composition", "--phase", "--hf298"});
    if (int status =
            command.Start(static_cast<int>(args.size()), args.data(), table ? 1 : 2,
                          table ? "expected OUT after the table's options" : "expected IN and OUT");
        status >= 0)
        return status;
    const ArgumentParser& options = command.Args();

    FitSettings settings;
    // Without --tmid the text is empty and neither branch runs, which leaves the choice of the
    // common temperature at the FitSettings default.
    const std::string tmid = options.Value("--tmid");
    if (tmid == "auto") {
        settings.common = CommonChoice::Auto;
    } else if (!tmid.empty()) {
        std::vector<double> value;
        if (!ReadNumbers(tmid, value) || value.size() != 1)
            return command.UsageError("--tmid takes a temperature in K or auto");
        settings.common = CommonChoice::Fixed;
        settings.tcommon = value[0];
    }
    if (options.Has("--range")) {
        std::vector<double> range;
        // ReadNumbers has already made sure that both values are positive, so comparing them with
        // each other completes the check 0 < TMIN < TMAX.
        if (!ReadNumbers(options.Value("--range"), range) || range.size() != 2 ||
            !(range[0] < range[1]))
            return command.UsageError("--range takes TMIN and TMAX, 0 < TMIN < TMAX");
        settings.rangeGiven = true;
        settings.tmin = range[0];
        settings.tmax = range[1];
    }
    if (options.Has("--nasa9")) {
        settings.kind = FitKind::Nasa9;
        // "none" skips the parsing and so leaves the list of inner bounds untouched, which stands
        // for a single interval.
        if (options.Value("--nasa9") != "none" &&
            !ReadNumbers(options.Value("--nasa9"), settings.nasa9Bounds))
            return command.UsageError("--nasa9 takes inner bounds such as 1000,6000, or none");
        if (options.Has("--tmid"))
            return command.UsageError("--tmid is for NASA-7 records; --nasa9 gives the bounds");
    }
    double percent;
    if (!command.Number("--threshold", 0.5, percent) || !(percent > 0.0))
        return command.UsageError("--threshold takes a percentage above 0");
    // The option is in percent while the settings and the deviations are fractions: the default
    // 0.5 becomes 0.005.
    settings.threshold = percent / 100.0;
    settings.minimax = options.Has("--minimax");
    const std::string to = options.Value("--to", "thermo");
    int format;
    // Both words select the same text format.
    if (to == "thermo" || to == "chemkin")
        format = FORMAT_THERMO_TEXT;
    else if (to == "binary")
        format = FORMAT_BINARY_IMAGE;
    else if (to == "yaml")
        format = FORMAT_CANTERA_YAML;
    else
        return command.UsageError("--to must be thermo, chemkin, binary or yaml");

    const NasaFitter fitter(settings);
    std::vector<Fitted> fits;
    int skipped = 0, refused = 0;
    // OUT is the last file argument in both forms of the command, the only one with --table and
    // the second one without.
    const std::string& out = options.Positional().back();
    if (table) {
        for (const char* needed : {"--name", "--composition"})
            if (!options.Has(needed))
                return command.UsageError(std::string("a table needs ") + needed);
        FitIdentity identity;
        identity.name = options.Value("--name");
        if (identity.name.empty() || identity.name.find(' ') != std::string::npos)
            return command.UsageError("--name takes a name without blanks");
        // The limit on the name applies only to NASA-7 records written as THERMO text; the other
        // combinations take longer names. It is checked before the table is read, so that no fit
        // is made that could not be saved.
        if (settings.kind == FitKind::Nasa7 && format == FORMAT_THERMO_TEXT &&
            identity.name.size() > ChemkinBlockReader::kNameWidth)
            return command.UsageError(
                "--name: a NASA-7 record in THERMO text has a name of at "
                "most 18 characters");
        if (std::string why = ReadComposition(options.Value("--composition"), identity.composition);
            !why.empty())
            return command.UsageError("--composition: " + why);
        const std::string phase = options.Value("--phase", "G");
        // A text that is not exactly one letter gets -1 and falls to the same error as an unknown
        // letter. The upper limit also refuses letters whose phase code lies beyond
        // PHASE_CONDENSED.
        const int code = phase.size() == 1 ? ChemkinBlockReader::PhaseOfLetter(phase[0]) : -1;
        if (code < 0 || code > PHASE_CONDENSED)
            return command.UsageError("--phase takes G, L, S or C");
        identity.phase = code;
        ThermoTable rows;
        if (std::string why = ThermoTableReader::Read(options.Value("--table"), rows);
            !why.empty()) {
            std::cerr << "morvane-cli: " << why << '\n';
            return EXIT_FILE_ERROR;
        }
        if (options.Has("--hf298")) {
            double hf;
            if (!command.Number("--hf298", 0.0, hf))
                return command.UsageError("--hf298 takes a number of kJ/mol");
            if (rows.hasFormation)
                std::cerr << "morvane-cli: --hf298 replaces the table's delta-f H\n";
            // Setting the flag makes the given value count even when the table has no formation
            // column; when it has one, the value is replaced and a note goes to stderr.
            rows.hasFormation = true;
            rows.formation = hf;
        }
        fits.push_back({identity.name, fitter.FitTable(rows, identity)});
    } else {
        std::error_code ignored;
        const std::string& in = options.Positional()[0];
        // Runs before loading, so nothing is read when IN and OUT are one file. equivalent catches
        // different spellings of the same path, and with the error_code it gives false when OUT
        // does not exist yet.
        if (in == out || std::filesystem::equivalent(in, out, ignored))
            return command.UsageError("will not overwrite the input file " + in);
        CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
        if (command.Loader().Load(in, database) != 0) return EXIT_FILE_ERROR;
        std::vector<const CSpecie*> species;
        for (const std::string& name : options.Values("--species")) {
            const CSpecie* s = database.FindSpecie(name);
            if (!s) {
                std::cerr << "morvane-cli: no species " << name << " in " << in << '\n';
                return EXIT_FILE_ERROR;
            }
            species.push_back(s);
        }
        if (species.empty())
            for (int i = 0; i < database.GetCount(); ++i)
                species.push_back(database.GetEntry(i).species.get());
        for (const CSpecie* s : species) {
            double tmin, tmax;
            // The range test below applies only when no --species was given; a species asked for
            // by name always goes to the fitter. The factor 1e-9 forgives rounding: for a TMIN of
            // 300 a record starting at 300.0000001 still counts as spanning it, while one starting
            // at 300.001 is skipped.
            s->GetTemperatureRange(tmin, tmax);
            // Of a whole file, only the records that span the range asked for.
            if (settings.rangeGiven && options.Values("--species").empty() &&
                (tmin > settings.tmin * (1 + 1e-9) || tmax < settings.tmax * (1 - 1e-9))) {
                ++skipped;
                continue;
            }
            fits.push_back({s->GetName(), fitter.Refit(*s)});
        }
    }

    std::vector<Fitted> good;
    CSpeciesDBEx results;
    for (Fitted& fit : fits) {
        // A fit without a record was refused; its error is printed and it raises the exit status,
        // but the remaining species are still written.
        if (!fit.result.record) {
            std::cerr << "morvane-cli: " << fit.name << ": " << fit.result.error << '\n';
            ++refused;
            continue;
        }
        // The record must be added before the fit is moved into good, because fit may no longer be
        // used after the move.
        results.Add(*fit.result.record, out);
        good.push_back(std::move(fit));
    }
    const bool tsv = options.Has("--tsv");
    PrintQuality(good, tsv);
    // cp is a separate copy of the deviations because it gets sorted for the median, while good
    // keeps its order. worst points into good, which therefore must not grow from here on; of
    // equal deviations the first stays the worst.
    std::vector<double> cp;
    const Fitted* worst = nullptr;
    for (const Fitted& fit : good) {
        cp.push_back(fit.result.quality.cp.relative);
        if (!worst || fit.result.quality.cp.relative > worst->result.quality.cp.relative)
            worst = &fit;
    }
    const auto meeting = std::count_if(good.begin(), good.end(),
                                       [](const Fitted& f) { return f.result.quality.Meets(); });
    // The summary is left out with --tsv so that stdout holds nothing but the header and the rows.
    if (!tsv) {
        std::cout << good.size() << " fitted, " << meeting << " within "
                  << Percent(settings.threshold) << " % in Cp";
        if (!cp.empty()) {
            std::sort(cp.begin(), cp.end());
            const std::size_t n = cp.size();
            // An even count takes the mean of the two middle values: for 0.1, 0.2, 0.4 and 0.8 %
            // the median is 0.3 %.
            const double median = n % 2 ? cp[n / 2] : 0.5 * (cp[n / 2 - 1] + cp[n / 2]);
            std::cout << "; deviation of Cp: median " << Percent(median) << " %, worst "
                      << Percent(worst->result.quality.cp.relative) << " % (" << worst->name << ")";
        }
        if (refused) std::cout << "; " << refused << " could not be fitted";
        if (skipped) std::cout << "; " << skipped << " skipped (range not spanned)";
        std::cout << '\n';
    }
    // Leaves before saving, so an existing OUT is not replaced by an empty database.
    if (good.empty()) {
        std::cerr << "morvane-cli: nothing fitted; " << out << " not written\n";
        return EXIT_FILE_ERROR;
    }
    // The species the format cannot hold (a name too long for a Chemkin record) are named.
    if (!CommandSupport::SaveDatabase(results, out, format)) return EXIT_FILE_ERROR;
    if (!std::cout.flush()) return EXIT_FILE_ERROR;
    // OUT has been written by now even if some fits miss the threshold. With 10 fitted and 9
    // meeting it the status is EXIT_CHECK_FAULTS, as it is after any refusal; skipped records do
    // not count.
    return meeting == static_cast<long>(good.size()) && refused == 0 ? EXIT_OK : EXIT_CHECK_FAULTS;
}
