#include "species/PhaseSuffix.h"

#include <algorithm>
#include <iterator>

#include "species/SpeciePhase.h"

namespace {

bool IsRoman(std::string_view token) {
    return !token.empty() && token.size() <= 4 &&
           token.find_first_not_of("IVX") == std::string_view::npos;
}

// One mark of a crystal form: a lower-case letter (a, b, c, d, s), NASA's words (cr, gr, an, qz,
// crt, hqz, Lqz, caL for calcite), a Roman numeral, "cr" with one; a trailing prime allowed.
bool IsSolidToken(std::string_view token) {
    while (!token.empty() && token.back() == '\'') token.remove_suffix(1);
    if (IsRoman(token)) return true;
    if (token.size() == 1)
        return token[0] >= 'a' && token[0] <= 'z' && token != "g" && token != "l";
    static constexpr std::string_view kWords[] = {"cr",  "gr",  "an", "qz", "crt",
                                                  "hqz", "Lqz", "am", "caL"};
    if (std::find(std::begin(kWords), std::end(kWords), token) != std::end(kWords)) return true;
    if (token.substr(0, 2) == "cr") token.remove_prefix(2);
    return IsRoman(token);
}

// The phase of the mark between the brackets of "(...)", or -1.
int PhaseOfMark(std::string_view mark) {
    if (mark == "L" || mark == "l" || mark == "liq") return PHASE_LIQUID;
    if (mark == "g") return PHASE_GAS;
    // Forms joined by commas or hyphens: "b,c", "b-qz", "II-r".
    for (std::size_t start = 0; start <= mark.size();) {
        std::size_t end = mark.find_first_of(",-", start);
        if (end == std::string_view::npos) end = mark.size();
        if (!IsSolidToken(mark.substr(start, end - start))) return -1;
        start = end + 1;
    }
    return PHASE_SOLID;
}

// The mark that ends the name, or stands before a comma and a word ("C8H18(L),n-octa").
int PhaseOfLastMark(std::string_view name) {
    std::size_t close = name.size();
    while (close > 0 && name[close - 1] != ')') --close;
    if (close == 0 || (close < name.size() && name[close] != ',')) return -1;
    name = name.substr(0, close);
    const std::size_t open = name.rfind('(');
    if (open == std::string_view::npos || open == 0) return -1;
    return PhaseOfMark(name.substr(open + 1, name.size() - open - 2));
}

}  // namespace

int PhaseFromName(std::string_view name) {
    if (const int phase = PhaseOfLastMark(name); phase >= 0) return phase;
    // Burcat's names go on after the formula and its mark: "AL(cr) REF ELEMENT".
    for (std::size_t close = name.find(") "); close != std::string_view::npos;
         close = name.find(") ", close + 1)) {
        const std::size_t open = name.rfind('(', close);
        if (open == std::string_view::npos || open == 0) continue;
        if (const int phase = PhaseOfMark(name.substr(open + 1, close - open - 1)); phase >= 0)
            return phase;
    }
    return -1;
}
