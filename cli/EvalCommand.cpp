/*
 * Evaluates thermodynamic functions of a database's species at given temperatures and prints one
 * line for each pair of species and temperature. RunEval checks the options before it loads the
 * file, then picks the species and prints either a padded table in molar units or the
 * dimensionless values separated by tabs. The chosen species are plain pointers into the loaded
 * database, which must stay unchanged until the last line is printed.
 */
#include <iostream>
#include <vector>

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "species/NumberText.h"
#include "species/Units.h"

namespace {

// "T1,T2,..." as positive temperatures; false on anything else.
bool ParseTemperatures(const std::string& text, std::vector<double>& temperatures) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last item comma is npos; the length is then larger than what is left, and substr
        // cuts it to the end of the text. An empty item, as in "300,,500", fails the next test
        // because used cannot be both nonzero and equal to a size of 0.
        const std::string item = text.substr(start, comma - start);
        std::size_t used = 0;
        const double t = ParseDouble(item, &used);
        // Written as !(t > 0) so that NaN is refused too; the upper limit also keeps out infinity.
        if (used == 0 || used != item.size() || !(t > 0) || t > 1e9) return false;
        temperatures.push_back(t);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

int RunEval(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli eval [options] FILE\n"
        "Prints Cp [J/(mol K)], H [kJ/mol], S [J/(mol K)] and G [kJ/mol] of species of FILE.\n"
        "  --species NAME       only this species (repeatable; default: all)\n"
        "  --T T1,T2,...        temperatures in K (default 298.15)\n"
        "  --raw                name, T, CpR, HRT, SR, MinusGRT tab-separated, 17 digits\n",
        {"--raw"}, {"--species", "--T"});
    // A status of 0 or more ends the command here; a negative one means go on.
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    std::vector<double> temperatures;
    if (!command.Args().Has("--T"))
        temperatures.push_back(kStandardTemperature);
    else if (!ParseTemperatures(command.Args().Value("--T"), temperatures))
        return command.UsageError("--T takes positive temperatures separated by commas");

    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(command.Args().Positional()[0], database) != 0)
        return EXIT_FILE_ERROR;

    std::vector<const CSpecie*> species;
    for (const std::string& name : command.Args().Values("--species")) {
        const CSpecie* s = database.FindSpecie(name);
        if (!s) {
            std::cerr << "morvane-cli: no species " << name << " in "
                      << command.Args().Positional()[0] << '\n';
            return EXIT_FILE_ERROR;
        }
        species.push_back(s);
    }
    // An unknown name has already returned, so an empty list means that no --species was given.
    if (species.empty())
        for (int i = 0; i < database.GetCount(); ++i)
            species.push_back(database.GetEntry(i).species.get());

    const bool raw = command.Args().Has("--raw");
    if (raw)
        std::cout << "name\tT\tCpR\tHRT\tSR\tMinusGRT\n";
    else
        std::cout << PadRight("Name", 18) << PadLeft("T [K]", 10) << PadLeft("Cp", 14)
                  << PadLeft("H", 14) << PadLeft("S", 14) << PadLeft("G", 14) << '\n';
    for (const CSpecie* s : species) {
        for (double t : temperatures) {
            if (raw) {
                std::cout << s->GetName() << '\t' << FormatGeneral(t, 17) << '\t'
                          << FormatGeneral(s->GetCpR(t), 17) << '\t'
                          << FormatGeneral(s->GetHRT(t), 17) << '\t'
                          << FormatGeneral(s->GetSR(t), 17) << '\t'
                          << FormatGeneral(s->GetMinusGRT(t), 17) << '\n';
                continue;
            }
            // The factor 1e-6 gives kJ/mol because the gas constant is per kmol: a MinusGRT of 10
            // at 1000 K gives -10 * 8314.46 * 1000 * 1e-6, about -83.14 kJ/mol.
            const double g = -s->GetMinusGRT(t) * kGasConstant * t * 1e-6;
            std::cout << PadRight(s->GetName(), 18) << PadLeft(FormatGeneral(t), 10)
                      << PadLeft(FormatFixed(PerMoleKelvin(s->GetCpR(t)), 4), 14)
                      << PadLeft(FormatFixed(EnthalpyKJ(s->GetHRT(t), t), 4), 14)
                      << PadLeft(FormatFixed(PerMoleKelvin(s->GetSR(t)), 4), 14)
                      << PadLeft(FormatFixed(g, 4), 14) << '\n';
        }
    }
    // A stream keeps its failed state, so this also reports a write that failed earlier in the
    // loop.
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}
