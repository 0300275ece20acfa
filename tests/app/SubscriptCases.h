#pragma once

#include <string>
#include <vector>

// Species names and how the species list draws them: the characters between "_{" and "}" lowered
// as the counts of a formula, the rest on the base line.
namespace subscript_cases {

struct Case {
    const char* name;
    const char* drawn;
};

inline const Case kCases[] = {
    {"H2O", "H_{2}O"},
    {"C2H5OH", "C_{2}H_{5}OH"},
    {"C6H5", "C_{6}H_{5}"},
    {"N2O4", "N_{2}O_{4}"},
    {"C12H26", "C_{12}H_{26}"},
    // After a closing bracket a count multiplies the group.
    {"CH3(CH2)2CH3", "CH_{3}(CH_{2})_{2}CH_{3}"},
    {"Fe(CO)5", "Fe(CO)_{5}"},
    {"[CH2]2", "[CH_{2}]_{2}"},
    // Locants, isomer letters and names after a comma stay on the base line.
    {"1,1-C2H2F2", "1,1-C_{2}H_{2}F_{2}"},
    {"T-C4H9", "T-C_{4}H_{9}"},
    {"S-C4H9O2", "S-C_{4}H_{9}O_{2}"},
    {"C2H4-1", "C_{2}H_{4}-1"},
    {"cis-2-C4H8", "cis-2-C_{4}H_{8}"},
    {"C4H10,isobutane", "C_{4}H_{10},isobutane"},
    {"C8H18,isooctane", "C_{8}H_{18},isooctane"},
    {"JET-A(L)", "JET-A(L)"},
    // Charges follow the last count.
    {"CH2O2-", "CH_{2}O_{2}-"},
    {"HCO3-", "HCO_{3}-"},
    // A number in brackets (an isotope, a state) is no count.
    {"CH2(S)", "CH_{2}(S)"},
    {"C(13)O2", "C(13)O_{2}"},
    {"[13C]H4", "[13C]H_{4}"},
    // X is no element; a count never begins with 0 nor runs to four digits.
    {"X000001_O2", "X000001_O_{2}"},
    {"C0001", "C0001"},
    {"N1234", "N1234"},
    // Symbols as spelt, or all in capitals as databases write them.
    {"AL2O3(cr)", "AL_{2}O_{3}(cr)"},
    {"Al2O3(a)", "Al_{2}O_{3}(a)"},
    {"CL2", "CL_{2}"},
    {"Cl2", "Cl_{2}"},
    {"MG2SIO4", "MG_{2}SIO_{4}"},
    {"iC3H7", "iC_{3}H_{7}"},
    // A small letter ends a symbol only after its capital: cl, ne in a word are none.
    {"cl2", "cl2"},
    {"butene2", "butene2"},
    // Read as C O or as Co, C N or Cn, the run ends a symbol either way.
    {"CO2", "CO_{2}"},
    {"NO2", "NO_{2}"},
    {"CN2", "CN_{2}"},
    {"HO2", "HO_{2}"},
    {"D2O", "D_{2}O"},
    // The electron's E is never read from the letters of a name.
    {"JET-E2", "JET-E2"},
};

// @p name with every run of @p lowered characters written as "_{...}".
inline std::string Drawn(const std::string& name, const std::vector<bool>& lowered) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool low = i < lowered.size() && lowered[i];
        const bool before = i > 0 && i - 1 < lowered.size() && lowered[i - 1];
        if (low && !before) text += "_{";
        if (!low && before) text += "}";
        text += name[i];
    }
    if (!name.empty() && name.size() <= lowered.size() && lowered[name.size() - 1]) text += "}";
    return text;
}

}  // namespace subscript_cases
