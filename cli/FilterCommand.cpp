/*
 * Prints the names of the species that pass a set of conditions on phase, charge and composition.
 * The parse helpers turn option texts into fields of one SpeciesFilter, and RunFilter completes
 * that filter before it loads the database, so a mistyped condition is reported without reading
 * the file. Each species is then put to the filter in database order.
 */
#include <climits>
#include <iostream>

#include "app/SpeciesFilter.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/SpeciesDBEx.h"
#include "species/ElementTable.h"
#include "species/SpeciePhase.h"

namespace {

// A whole decimal integer with an optional sign, nothing else.
bool ParseWholeInt(const std::string& text, int& value) {
    // i is the index of the first digit: 1 after a sign, else 0. If nothing follows, the text is
    // empty or a lone sign and is refused.
    std::size_t i = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    long long number = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        number = number * 10 + (text[k] - '0');
        // Testing after every digit keeps number far from overflowing long long however long the
        // text is. The magnitude is limited to INT_MAX for both signs, so -2147483647 is the
        // lowest value accepted.
        if (number > INT_MAX) return false;
    }
    value = static_cast<int>(text[0] == '-' ? -number : number);
    return true;
}

// "<0", "=1", "!=0", ">0"
bool ParseCharge(const std::string& text, SpeciesFilter& filter) {
    struct Prefix {
        const char* text;
        int relation;
    };
    // A text matches at most one of these prefixes, as their first characters differ. "<=2"
    // matches "<", and the rest, "=2", is then refused by ParseWholeInt, so there is no "at most"
    // relation.
    for (const Prefix& p : {Prefix{"!=", CHARGE_NOT_EQUAL}, Prefix{"=", CHARGE_EQUAL},
                            Prefix{"<", CHARGE_LESS}, Prefix{">", CHARGE_GREATER}}) {
        const std::string prefix = p.text;
        if (text.compare(0, prefix.size(), prefix) != 0) continue;
        filter.chargeRelation = p.relation;
        // The relation is already set when the number turns out to be bad, so after false the
        // filter must not be used; RunFilter ends with a usage error.
        return ParseWholeInt(text.substr(prefix.size()), filter.chargeValue);
    }
    return false;
}

// "C=1" or "H>=2"; the message tells what is wrong.
bool ParseElement(const std::string& text, SpeciesFilter& filter, std::string& error) {
    // ">=" has to be looked for first, because "H>=2" also contains '=' and would otherwise be
    // split into the symbol "H>" and the count 2.
    std::size_t at = text.find(">=");
    ElementCondition condition;
    condition.relation = ELEMENT_EQUAL_OR_GREATER;
    std::size_t length = 2;
    if (at == std::string::npos) {
        at = text.find('=');
        condition.relation = ELEMENT_EQUAL;
        length = 1;
    }
    // The npos test must come first, since at + length would wrap round to a small index. For
    // "H>=2", at is 1 and length 2, so the count is read from index 3; for "C=1" it is read from
    // index 2.
    if (at == std::string::npos || !ParseWholeInt(text.substr(at + length), condition.count)) {
        error = "--element takes SYMBOL=COUNT or SYMBOL>=COUNT, not " + text;
        return false;
    }
    const std::string symbol = text.substr(0, at);
    condition.element = FindElement(symbol);
    if (!condition.element) {
        error = "no element " + symbol + " in the element table";
        return false;
    }
    // The message spells out the limits as text, so it has to be changed together with kMinCount
    // and kMaxCount.
    if (condition.count < SpeciesFilter::kMinCount || condition.count > SpeciesFilter::kMaxCount) {
        error = "the count of --element " + text + " must be 1 to 20";
        return false;
    }
    // AddCondition refusing the condition is reported as a repeated element, so "--element C=1
    // --element C>=1" is not a way to combine two conditions on carbon.
    if (!filter.AddCondition(condition)) {
        error = "element " + condition.element->symbol + " is given twice";
        return false;
    }
    return true;
}

}  // namespace

int RunFilter(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli filter [options] FILE\n"
        "Prints the names of the species of FILE that pass every condition given, one a line.\n"
        "  --phase PHASE        gas, liquid, solid, condensed (liquid or solid), surface, or\n"
        "                       other (a phase letter with no phase of its own)\n"
        "  --charge CONDITION   the charge number: <N, =N, !=N or >N\n"
        "  --element EL=N       the species holds element EL exactly N times (N 1 to 20)\n"
        "  --element EL>=N      the species holds element EL at least N times (repeatable)\n"
        "  --exact              the species holds as many elements as there are --element\n"
        "  --only-included      the species holds no element but those of --element, in any\n"
        "                       count\n",
        {"--exact", "--only-included"}, {"--phase", "--charge", "--element"});
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    const ArgumentParser& args = command.Args();

    SpeciesFilter filter;
    if (args.Has("--phase")) {
        const std::string phase = args.Value("--phase");
        // phaseOn and chargeOn are set apart from their values, so the filter can tell a condition
        // that was not given from one whose value is 0.
        filter.phaseOn = true;
        if (phase == "gas")
            filter.phaseValue = PHASE_GAS;
        else if (phase == "liquid")
            filter.phaseValue = PHASE_LIQUID;
        else if (phase == "solid")
            filter.phaseValue = PHASE_SOLID;
        else if (phase == "condensed")
            filter.phaseValue = kFilterPhaseCondensed;
        else if (phase == "surface")
            filter.phaseValue = kFilterPhaseSurface;
        else if (phase == "other")
            filter.phaseValue = kFilterPhaseOther;
        else
            return command.UsageError(
                "--phase must be gas, liquid, solid, condensed, surface or other");
    }
    if (args.Has("--charge")) {
        filter.chargeOn = true;
        if (!ParseCharge(args.Value("--charge"), filter))
            return command.UsageError("--charge takes <N, =N, !=N or >N with a whole number N");
    }
    for (const std::string& element : args.Values("--element"))
        if (std::string error; !ParseElement(element, filter, error))
            return command.UsageError(error);
    filter.exactMatch = args.Has("--exact");
    filter.onlyIncludedElements = args.Has("--only-included");
    // --exact or --only-included switches the composition test on even without --element; the
    // filter then works with an empty list of conditions.
    filter.compositionOn =
        !filter.elementConditions.empty() || filter.exactMatch || filter.onlyIncludedElements;

    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(args.Positional()[0], database) != 0) return EXIT_FILE_ERROR;
    for (int i = 0; i < database.GetCount(); ++i) {
        const CSpecie& species = *database.GetEntry(i).species;
        if (filter.passes(species)) std::cout << species.GetName() << '\n';
    }
    // The names are buffered, so a failure to write them may only show at this flush; it then
    // becomes the exit status.
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}
