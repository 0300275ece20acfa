/*
 * Runs the database check from the command line and turns its findings into a table, a summary and
 * an exit status. Options are settled first, then the file is loaded, then the findings are
 * printed in the order they come while being counted by severity. The fault count decides between
 * success and the fault status, but a failed load or failed output comes before both.
 */
#include <iostream>
#include <vector>

#include "app/DatabaseCheck.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "species/NumberText.h"

int RunCheck(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli check [options] FILE\n"
        "Looks through every species of FILE for faults: jumps of Cp/R, H/RT and S/R at inner\n"
        "interval boundaries beyond their limits, Cp/R not positive, temperature bounds out of\n"
        "order, names that occur twice (faults); Cp/R of a gas more than 1 above the classical\n"
        "limit 3N - 1.5 (2.5 for an atom), and compositions that contradict a name written as a\n"
        "formula (warnings). Records of one name whose temperature ranges meet at their bounds\n"
        "read as one species (a note); ranges of one name that overlap or leave a gap are\n"
        "faults. Exit status 0 when there is no fault, 3 when there is one, 1 when FILE does\n"
        "not load.\n"
        "  --tsv                tab-separated values with a header row\n"
        "  --strict             warnings count as faults (notes never do)\n"
        "  --cp X               limit of |dCp/R| / (|Cp/R| + 1e-4) (default 0.01)\n"
        "  --h X                limit of |d(H/RT)| / (Cp/R) (default 0.001)\n"
        "  --s X                limit of |dS/R| / (|S/R| + Cp/R) (default 0.001)\n",
        {"--tsv", "--strict"}, {"--cp", "--h", "--s"});
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    CheckThresholds thresholds;
    // Each option writes straight into its threshold, whose present value is also the fallback, so
    // an absent option leaves the default. The negated test refuses a NaN along with negative
    // limits.
    for (auto [option, limit] : {std::pair{"--cp", &thresholds.cp}, std::pair{"--h", &thresholds.h},
                                 std::pair{"--s", &thresholds.s}}) {
        if (!command.Number(option, *limit, *limit) || !(*limit >= 0))
            return command.UsageError(std::string(option) + " takes a number not below 0");
    }
    CSpeciesDBEx database;
    if (command.Loader().Load(command.Args().Positional()[0], database) != 0)
        return EXIT_FILE_ERROR;

    const std::vector<CheckFinding> findings = DatabaseCheck(thresholds).Run(database);
    const bool tsv = command.Args().Has("--tsv");
    const bool strict = command.Args().Has("--strict");
    // The last width is a filler, because PrintRow does not pad the last field.
    const std::size_t widths[] = {18, 8, 34, 24, 0};
    auto print = [&](const std::vector<std::string>& fields) {
        CommandSupport::PrintRow(fields, widths, tsv);
    };
    int counts[3] = {};  // notes, warnings, faults as counted
    // Tab-separated output has its header even without findings; the plain table leaves it out
    // then.
    if (tsv || !findings.empty()) print({"Species", "Severity", "What", "Where", "By how much"});
    for (const CheckFinding& finding : findings) {
        // Under --strict a warning counts as a fault, yet its row still shows its own severity.
        // Two warnings and no fault thus end as "2 faults, 0 warnings" and status 3.
        const CheckSeverity counted =
            strict && finding.severity == CHECK_WARNING ? CHECK_FAULT : finding.severity;
        ++counts[counted];
        print({finding.species, SeverityText(finding.severity), finding.what, finding.where,
               finding.amount});
    }
    const int faults = counts[CHECK_FAULT], warnings = counts[CHECK_WARNING];
    const int notes = counts[CHECK_NOTE];
    if (!tsv) {
        std::cout << database.GetCount() << " species checked: " << faults
                  << (faults == 1 ? " fault, " : " faults, ") << warnings
                  << (warnings == 1 ? " warning" : " warnings");
        // A database without notes keeps the summary it always had.
        if (notes > 0) std::cout << ", " << notes << (notes == 1 ? " note" : " notes");
        std::cout << '\n';
    }
    // Tested before the faults, so output that could not be written gives status 1 even when
    // faults were found.
    if (!std::cout.flush()) return EXIT_FILE_ERROR;
    return faults > 0 ? EXIT_CHECK_FAULTS : EXIT_OK;
}
