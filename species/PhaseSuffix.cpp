#include "species/PhaseSuffix.h"

#include <array>

#include "species/SpeciePhase.h"

namespace {

int PhaseOfTag(std::string_view tag) {
    // "(cr,I)", "(cr2)": the first word, without the number of the modification.
    tag = tag.substr(0, tag.find(','));
    while (!tag.empty() && tag.back() >= '0' && tag.back() <= '9') tag.remove_suffix(1);
    static constexpr std::array<std::string_view, 3> kLiquid = {"L", "l", "liq"};
    static constexpr std::array<std::string_view, 13> kSolid = {
        "cr", "s", "gr", "a", "b", "c", "d", "I", "II", "III", "IV", "V", "VI"};
    for (std::string_view word : kLiquid)
        if (tag == word) return PHASE_LIQUID;
    for (std::string_view word : kSolid)
        if (tag == word) return PHASE_SOLID;
    if (tag == "g") return PHASE_GAS;
    return -1;
}

}  // namespace

int PhaseFromName(std::string_view name) {
    for (std::size_t open = name.find('('); open != std::string_view::npos;
         open = name.find('(', open + 1)) {
        const std::size_t close = name.find(')', open);
        if (close == std::string_view::npos) break;
        const int phase = PhaseOfTag(name.substr(open + 1, close - open - 1));
        if (phase >= 0) return phase;
    }
    return -1;
}
