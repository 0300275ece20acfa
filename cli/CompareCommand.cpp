/*
 * Compares databases in one of two ways, chosen by --values. Without it, two files are loaded and
 * the names that only one of them holds are printed; --save also writes those species out. With
 * it, the first file is the reference and each further file adds a group of columns to a table of
 * deviations. Wrong option combinations are refused before a file is loaded. The databases come
 * from ProcessDatabase, so pointers to them stay valid until the process ends.
 */
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/DatabaseComparison.h"
#include "app/ValueComparisonTable.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "species/GenericFactory.h"

namespace {

const char kUsage[] =
    "Usage: morvane-cli compare [options] A B\n"
    "       morvane-cli compare --values [options] A B [C ...]\n"
    "Prints the species names that one database holds and the other does not, as\n"
    "NAME<TAB>FIRST<TAB>SECOND with \"Present\" or \"Not present\": first those missing in B\n"
    "in A's name order, then those missing in A in B's name order. Names are compared\n"
    "without regard to case; the species' data are not compared.\n"
    "  --save OUT           write those species to OUT as a THERMO text database\n"
    "With --values, compares the values of the species A shares with B (and with C, ...: a\n"
    "group of columns per database): over the common temperature range, at every whole\n"
    "kelvin and at both ends, the largest deviation B - A of Cp and S [J/(mol K)], H and G\n"
    "[kJ/mol], each with its temperature, and the deviations of H and S at 298.15 K. One row\n"
    "per pair of records, largest relative Cp deviation first; pairs without a common range\n"
    "come last. A name held twice pairs each of its records, labelled NAME#1, NAME#2.\n"
    "  --values             compare the values of the shared species\n"
    "  --match name|formula pair records by name (without regard to case; the default) or\n"
    "                       by element counts and phase (so that CH4 meets METHANE)\n"
    "  --from T, --to T     compare only between these temperatures (K)\n"
    "  --tsv                tab-separated values with a header row\n";

// A number the table has no place for shows as "-"; a pair without common range says so.
std::vector<std::string> TextFields(const ValueComparisonTable& table,
                                    const ValueComparisonTable::Line& line) {
    std::vector<std::string> fields = table.Fields(line);
    const std::size_t group = ValueComparisonTable::GroupColumns().size();
    for (int k = 0; k < table.Others(); ++k) {
        const ValueComparisonRow* row = table.Row(line, k);
        // Field 0 belongs to the whole line, so group k starts at 1 + k * group: with 13 columns
        // to a group, the second covers fields 14 to 26.
        const std::size_t first = 1 + static_cast<std::size_t>(k) * group;
        for (std::size_t i = first; i < first + group; ++i)
            if (fields[i].empty()) fields[i] = "-";
        // Comes after the dashes because it overwrites the group's second field, whatever that
        // holds by then.
        if (row && !row->common) fields[first + 1] = "none";
    }
    return fields;
}

int CompareValues(CommandSupport& command) {
    ArgumentParser& args = command.Args();
    ValueComparison::Options options;
    const std::string match = args.Value("--match", "name");
    if (match == "formula")
        options.match = MATCH_FORMULA;
    else if (match != "name")
        return command.UsageError("--match takes name or formula");
    // An absent option keeps the default already in options. The negated test also refuses a NaN,
    // which the check of --from against --to would let through.
    if (!command.Number("--from", options.from, options.from) || !(options.from >= 0))
        return command.UsageError("--from takes a temperature not below 0");
    if (!command.Number("--to", options.to, options.to) || !(options.to > 0))
        return command.UsageError("--to takes a temperature above 0");
    if (options.from > options.to) return command.UsageError("--from is above --to");

    std::vector<const CSpeciesDBEx*> others;
    const CSpeciesDBEx* reference = nullptr;
    for (const std::string& file : args.Positional()) {
        // The first file becomes the reference and the rest follow in command-line order, which
        // the legend below relies on. The loads all come before the table, so none is printed when
        // one of them fails.
        CSpeciesDBEx& db = CommandSupport::ProcessDatabase();
        if (command.Loader().Load(file, db) != 0) return EXIT_FILE_ERROR;
        if (reference)
            others.push_back(&db);
        else
            reference = &db;
    }
    ValueComparisonTable table;
    table.Build(*reference, others, ValueComparison(options));
    if (args.Has("--tsv")) {
        table.WriteTsv(std::cout);
    } else {
        // One width for the leading column, then 13 for each compared database, so two of them
        // make 27. The widths must keep step with the table's columns, because PrintRow looks them
        // up by field index.
        std::vector<std::size_t> widths = {20};
        for (int k = 0; k < table.Others(); ++k)
            widths.insert(widths.end(), {20, 8, 8, 10, 8, 10, 8, 10, 8, 10, 8, 10, 10});
        CommandSupport::PrintRow(table.Header(), widths.data(), false);
        int without = 0;
        for (const ValueComparisonTable::Line& line : table.Lines()) {
            CommandSupport::PrintRow(TextFields(table, line), widths.data(), false);
            // A negative relativeCp marks a line without a common range; the comparison adds 1 or
            // 0.
            without += line.relativeCp < 0;
        }
        std::cout << table.Lines().size() << (table.Lines().size() == 1 ? " row" : " rows");
        if (without > 0) std::cout << ", " << without << " without a common range";
        std::cout << '\n';
        // The legend appears only when several databases were compared. Position k + 1 skips the
        // reference, so files A B C give B1 for B and B2 for C.
        for (int k = 0; table.Others() > 1 && k < table.Others(); ++k)
            std::cout << "B" << k + 1 << ": " << args.Positional()[static_cast<std::size_t>(k) + 1]
                      << '\n';
    }
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}

}  // namespace

int RunCompare(int argc, char** argv) {
    CommandSupport command(kUsage, {"--values", "--tsv"}, {"--save", "--match", "--from", "--to"});
    if (int status = command.StartMany(argc, argv, 2, "expected two database files A and B");
        status >= 0)
        return status;
    ArgumentParser& args = command.Args();
    if (args.Has("--values")) {
        if (args.Has("--save")) return command.UsageError("--save compares names only");
        return CompareValues(command);
    }
    // These options act only on a comparison of values, so they are refused here instead of being
    // silently ignored.
    for (const char* option : {"--match", "--from", "--to", "--tsv"})
        if (args.Has(option)) return command.UsageError(std::string(option) + " needs --values");
    // StartMany checked only the lower bound; a third file is turned away here.
    if (args.Positional().size() != 2)
        return command.UsageError("expected two database files A and B");
    const std::string& first = args.Positional()[0];
    const std::string& second = args.Positional()[1];
    const std::string out = args.Value("--save");
    if (args.Has("--save")) {
        if (out.empty()) return command.UsageError("--save needs a file name");
        for (const std::string& in : {first, second}) {
            std::error_code ignored;
            // The equivalent call finds the same file behind a link or another spelling of its
            // path. It gives false on an error, as when OUT does not exist yet, so a new file
            // passes.
            if (in == out || std::filesystem::equivalent(in, out, ignored))
                return command.UsageError("will not overwrite the input file " + in);
        }
    }

    CSpeciesDBEx& a = CommandSupport::ProcessDatabase();
    CSpeciesDBEx& b = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(first, a) != 0 || command.Loader().Load(second, b) != 0)
        return EXIT_FILE_ERROR;
    DatabaseComparison comparison;
    comparison.Compare(a, b);
    for (const ComparisonRow& row : comparison.GetRows())
        std::cout << row.name << '\t' << row.FirstText() << '\t' << row.SecondText() << '\n';
    // When the list cannot be written, the command ends here and OUT is left untouched.
    if (!std::cout.flush()) return EXIT_FILE_ERROR;
    if (args.Has("--save")) {
        if (const int code = comparison.SaveDifference(out); code != 0) {
            // Copied before the output below can change errno.
            const int reason = errno;
            std::cerr << "morvane-cli: " << out << ": " << CSpeciesDBEx::SaveErrorText(code, reason)
                      << '\n';
            return EXIT_FILE_ERROR;
        }
    }
    // Differing names are a result and not a failure, so the status is 0 with or without them.
    return EXIT_OK;
}
