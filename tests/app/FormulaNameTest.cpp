/*
 * Checks how species names are read as chemical formulas. One test compares names with given
 * compositions and bounds the number of readings a name may have; the other checks which
 * characters of a name are drawn as subscripts, using the shared cases of subscript_cases.
 */
#include <gtest/gtest.h>

#include "SubscriptCases.h"
#include "app/FormulaName.h"
#include "species/ElementTable.h"

namespace {

// Builds a composition from element symbols. The symbol E counts electrons, so a cation has a
// negative count, as in HCO+ with E at -1.
Composition Formula(std::initializer_list<std::pair<const char*, int>> counts) {
    Composition composition;
    for (const auto& [symbol, count] : counts) composition.emplace(FindElement(symbol), count);
    return composition;
}

}  // namespace

TEST(FormulaName, ReadsPlainFormulasOnly) {
    struct Case {
        const char* name;
        Composition composition;
        bool contradicts;
    };
    // Different counts of the same elements contradict, as CH4 does with C 1 and H 3, and so does
    // a missing charge on HCO+. One fitting reading is enough to agree, and a name whose readings
    // hold other elements, such as NC3H7 for C3H7, is not held against the composition.
    const Case cases[] = {
        {"CH4", Formula({{"C", 1}, {"H", 4}}), false},
        {"CH4", Formula({{"C", 1}, {"H", 3}}), true},
        {"CH2CHO", Formula({{"C", 2}, {"H", 3}, {"O", 1}}), false},
        {"SIH4", Formula({{"Si", 1}, {"H", 4}}), false},  // S I H4 and Si H4
        {"CO", Formula({{"C", 1}, {"O", 1}}), false},     // C O and Co
        {"Co", Formula({{"C", 1}, {"O", 1}}), false},     // cobalt: other elements
        {"AR", Formula({{"Ar", 1}}), false},
        {"HE", Formula({{"He", 1}}), false},               // never H and an electron
        {"NC3H7", Formula({{"C", 3}, {"H", 7}}), false},   // a naming convention
        {"CH2(S)", Formula({{"C", 1}, {"H", 3}}), false},  // no plain formula
        {"HCO+", Formula({{"H", 1}, {"C", 1}, {"O", 1}, {"E", -1}}), false},
        {"HCO+", Formula({{"H", 1}, {"C", 1}, {"O", 1}}), true},
        {"O2-", Formula({{"O", 2}, {"E", 1}}), false},
        {"C2H5OH", Formula({{"C", 2}, {"H", 6}, {"O", 1}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormulaName::Contradicts(c.name, c.composition, nullptr), c.contradicts)
            << c.name;
    EXPECT_TRUE(FormulaName::Readings("iC3H7").empty());
    EXPECT_TRUE(FormulaName::Readings("").empty());
    // Each CO can be read as carbon and oxygen or as cobalt, so the ways to read the name double
    // with each pair; the list has to stay bounded.
    EXPECT_LE(FormulaName::Readings("COCOCOCOCOCOCOCOCOCOCOCOCOCOCOCO").size(), 64u);
}

// Only the counts of a formula are lowered, not every digit of a name.
TEST(FormulaName, SubscriptsAreTheCountsOfAFormula) {
    for (const subscript_cases::Case& c : subscript_cases::kCases) {
        const std::vector<bool> lowered = FormulaName::Subscripts(c.name);
        // The flags run parallel to the name, one for each char.
        EXPECT_EQ(lowered.size(), std::string(c.name).size()) << c.name;
        EXPECT_EQ(subscript_cases::Drawn(c.name, lowered), c.drawn);
    }
    EXPECT_TRUE(FormulaName::Subscripts("").empty());
    // A digit with nothing before it counts nothing and stays on the line, while one after a
    // closing parenthesis is lowered even if no group was opened.
    EXPECT_EQ(subscript_cases::Drawn("9", FormulaName::Subscripts("9")), "9");
    EXPECT_EQ(subscript_cases::Drawn(")2", FormulaName::Subscripts(")2")), ")_{2}");
}
