#include <cerrno>
#include <filesystem>
#include <iostream>

#include "app/DatabaseComparison.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "species/GenericFactory.h"

int RunCompare(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli compare [options] A B\n"
        "Prints the species names that one database holds and the other does not, as\n"
        "NAME<TAB>FIRST<TAB>SECOND with \"Present\" or \"Not present\": first those missing in B\n"
        "in A's name order, then those missing in A in B's name order. Names are compared\n"
        "without regard to case; the species' data are not compared.\n"
        "  --save OUT           write those species to OUT as a THERMO text database\n",
        {}, {"--save"});
    if (int status = command.Start(argc, argv, 2, "expected two database files A and B");
        status >= 0)
        return status;
    const std::string& first = command.Args().Positional()[0];
    const std::string& second = command.Args().Positional()[1];
    const std::string out = command.Args().Value("--save");
    if (command.Args().Has("--save")) {
        if (out.empty()) return command.UsageError("--save needs a file name");
        for (const std::string& in : {first, second}) {
            std::error_code ignored;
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
    if (!std::cout.flush()) return EXIT_FILE_ERROR;
    if (command.Args().Has("--save")) {
        if (const int code = comparison.SaveDifference(out); code != 0) {
            const int reason = errno;
            std::cerr << "morvane-cli: " << out << ": " << CSpeciesDBEx::SaveErrorText(code, reason)
                      << '\n';
            return EXIT_FILE_ERROR;
        }
    }
    return EXIT_OK;
}
