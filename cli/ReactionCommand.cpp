/*
 * Turns an equation typed by the user into a reaction between species of a file and prints its
 * table over a temperature grid. The text is first split into two lists of terms, then each name
 * is looked up in the loaded database and added to the reaction. Options, grid and equation are
 * checked before the file is read, so a mistake in them ends as a usage error without a load. The
 * table is computed only for a balanced reaction.
 */
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/Reaction.h"
#include "app/TemperatureGrid.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/Latin1Text.h"
#include "engine/SpeciesDBEx.h"
#include "species/NumberText.h"

namespace {

// A term as written: the name is not yet looked up, and the same name may stand in several terms
// of a side.
struct Term {
    std::string name;
    double coefficient;
};

// "2 H2 + O2 = 2 H2O": terms split by a lone "+", sides by a lone "="; a number before a name
// is its coefficient. Names may hold '+' themselves (ions such as "O2+"), hence the blanks.
bool ParseEquation(const std::string& text, std::vector<Term> (&sides)[2], std::string& error) {
    // Sets the message and gives false, so each check can report and leave in one return.
    const auto fail = [&error](std::string reason) {
        error = std::move(reason);
        return false;
    };
    std::vector<std::string> tokens;
    std::istringstream words(text);
    for (std::string word; words >> word;) tokens.push_back(word);
    int side = 0;
    // True between a "+" and the term it promises; a "+", a "=" or the end of the text is an error
    // while it is set.
    bool needTerm = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "=") {
            if (side == 1) return fail("more than one '=' in the equation");
            if (needTerm) return fail("a '+' without a species after it");
            side = 1;
            continue;
        }
        if (token == "+") {
            if (sides[side].empty() || needTerm) return fail("a '+' without a species before it");
            needTerm = true;
            continue;
        }
        // Two terms in a row need a "+" between them: "H2 O2 = H2O2" fails at O2. The first term
        // of a side passes because its list is still empty.
        if (!sides[side].empty() && !needTerm) return fail("a '+' is missing before " + token);
        double coefficient = 1;
        std::size_t used = 0;
        const double number = ParseDouble(token, &used);
        // A number is a coefficient only if it fills the whole token and a name follows. In "2 H2
        // + O2", "2" is followed by "H2", giving the term H2 with 2, while O2 keeps 1. A number
        // before "+", "=" or the end is taken as a name. Tokens are never empty, so used staying 0
        // cannot match.
        if (used == token.size() && i + 1 < tokens.size() && tokens[i + 1] != "+" &&
            tokens[i + 1] != "=") {
            // The negated comparison also rejects NaN, which is not greater than anything.
            if (!(number > 0) || !std::isfinite(number))
                return fail("the coefficient " + token + " is not greater than 0");
            coefficient = number;
            // Steps onto the name, so the term below takes tokens[i] with or without a
            // coefficient.
            ++i;
        }
        sides[side].push_back(Term{tokens[i], coefficient});
        needTerm = false;
    }
    if (side == 0) return fail("no '=' between the reagents and the products");
    if (needTerm) return fail("a '+' without a species after it");
    return true;
}

// The entry whose name is exactly @p name (the database itself ignores case).
const CSpecie* FindExactly(const CSpeciesDBEx& database, const std::string& name) {
    // FindOrdinal gives the first and, through last, the final index of the entries matching
    // without regard to case; a negative first skips the loop. The pointer returned still belongs
    // to the database entry.
    int last = -1;
    const int first = database.FindOrdinal(name, &last);
    for (int i = first; first >= 0 && i <= last; ++i)
        if (database.GetEntry(i).species->GetName() == name)
            return database.GetEntry(i).species.get();
    return nullptr;
}

}  // namespace

int RunReaction(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli reaction [options] FILE EQUATION\n"
        "Prints the equation, whether it is balanced in elements and charge, and a table\n"
        "T, G [J/mol], lg(Kp), lg(Kc), reaction heat dH [kJ/mol] over a temperature grid.\n"
        "EQUATION is like \"2 H2 + O2 = 2 H2O\": species names as in FILE (matched exactly),\n"
        "each after an optional coefficient (default 1), separated by ' + ' and ' = '.\n"
        "  --from T             lowest temperature in K, above 0 (default 300)\n"
        "  --to T               highest temperature in K, inclusive (default 5000)\n"
        "  --step T             temperature increment in K, above 0 (default 25)\n"
        "  --inverse            first column 1000/T, the grid walked down from --to\n",
        {"--inverse"}, {"--from", "--to", "--step"});
    if (int status = command.Start(argc, argv, 2, "expected FILE and EQUATION"); status >= 0)
        return status;
    double from, to, step;
    if (!command.Number("--from", 300, from) || !command.Number("--to", 5000, to) ||
        !command.Number("--step", 25, step))
        return command.UsageError("--from, --to and --step take a number of kelvins");
    if (std::string reason = TemperatureGrid::Check(from, to, step); !reason.empty())
        return command.UsageError(reason);
    // Index 0 holds the reagents, index 1 the products.
    std::vector<Term> sides[2];
    if (std::string error; !ParseEquation(command.Args().Positional()[1], sides, error))
        return command.UsageError(error);

    const std::string& file = command.Args().Positional()[0];
    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(file, database) != 0) return EXIT_FILE_ERROR;
    REACTION reaction;
    for (int side = 0; side < 2; ++side) {
        // The coefficient passed on is the running total: for "H2 + 2 H2" the first term gives 1
        // and the second 1 + 2 = 3.
        for (const Term& term : sides[side]) {
            const CSpecie* species = FindExactly(database, term.name);
            if (!species) {
                std::cerr << "morvane-cli: no species " << term.name << " in " << file;
                // This lookup ignores case, so a hit here means that only the case of the name was
                // wrong.
                if (database.FindSpecie(term.name))
                    std::cerr << " (names are matched exactly, case included)";
                std::cerr << '\n';
                return EXIT_FILE_ERROR;
            }
            // A species named twice on one side counts with the sum of its coefficients.
            if (side == 0)
                reaction.AddReagent(*species,
                                    reaction.GetReagentCoefficient(term.name) + term.coefficient);
            else
                reaction.AddProduct(*species,
                                    reaction.GetProductCoefficient(term.name) + term.coefficient);
        }
    }

    const bool balanced = reaction.IsBalanced();
    std::cout << "Equation: " << Latin1Text::ToUtf8(reaction.GetEquationText()) << '\n'
              << "Balanced: " << (balanced ? "yes" : "no") << '\n';
    // The equation and the "no" are written out before the error message, so they keep their order
    // on a terminal.
    if (!balanced) {
        std::cout.flush();
        std::cerr << "morvane-cli: the reaction is not balanced in elements and charge\n";
        return EXIT_FILE_ERROR;
    }
    const bool inverse = command.Args().Has("--inverse");
    ReactionDependences table;
    if (std::string error; !reaction.ComputeDependences(from, to, step, inverse, table, &error)) {
        std::cerr << "morvane-cli: " << error << '\n';
        return EXIT_FILE_ERROR;
    }
    std::cout << (inverse ? "1000/T" : "T") << "\tG[J/mol]\tlgKp\tlgKc\tdH[kJ/mol]\n";
    // The columns are parallel vectors indexed by the grid point. With --inverse the abscissa is
    // 1000/T, so 500 K appears as 2.
    for (std::size_t i = 0; i < table.abscissa.size(); ++i)
        std::cout << FormatGeneral(table.abscissa[i], 10) << '\t'
                  << FormatGeneral(table.gibbsEnergy[i], 10) << '\t'
                  << FormatGeneral(table.lgKp[i], 10) << '\t' << FormatGeneral(table.lgKc[i], 10)
                  << '\t' << FormatGeneral(table.reactionHeat[i], 10) << '\n';
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}
