/*
 * Checks the element table and the compositions built on it. A composition is keyed by the
 * pointers FindElement returns, so the order and the case rule shown for the table carry over to
 * the formulas FormatComposition writes and to the text fields AddElementField takes in. The last
 * test grows, copies, moves and shrinks a composition and uses its formula to show that order and
 * counts hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "species/Composition.h"
#include "species/ElementTable.h"

TEST(ElementTable, HoldsTheFullTableInCaseInsensitiveOrder) {
    std::vector<std::string> symbols;
    ElementTable::Instance().ForEach([&](const Element& e) { symbols.push_back(e.symbol); });
    // The count includes D and E, looked up below, so an entry added to or dropped from the table
    // changes it.
    ASSERT_EQ(symbols.size(), 102u);
    EXPECT_EQ(symbols.front(), "Ac");
    EXPECT_EQ(symbols.back(), "Zr");
    // "C" before "Ca" before "Cl" before "Co": shorter prefix first, then letters ignoring case.
    auto at = [&](const char* s) { return std::find(symbols.begin(), symbols.end(), s); };
    EXPECT_LT(at("C"), at("Ca"));
    EXPECT_LT(at("Cl"), at("Co"));
    EXPECT_NE(at("D"), symbols.end());
    EXPECT_NE(at("E"), symbols.end());
}

TEST(ElementTable, FindsSymbolsIgnoringCaseOnly) {
    struct Case {
        const char* symbol;
        const char* found;  // nullptr: no entry
    };
    // Blanks are not trimmed here: " C" and "C " find nothing. "CO" is one symbol in other letter
    // case, cobalt, and not carbon with oxygen.
    const Case cases[] = {
        {"c", "C"},   {"C", "C"},   {" C", nullptr}, {"C ", nullptr}, {"CO", "Co"},
        {"cl", "Cl"}, {"CL", "Cl"}, {"e", "E"},      {"Xx", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        const Element* e = FindElement(c.symbol);
        if (c.found) {
            ASSERT_NE(e, nullptr) << c.symbol;
            EXPECT_EQ(e->symbol, c.found) << c.symbol;
        } else {
            EXPECT_EQ(e, nullptr) << c.symbol;
        }
    }
}

namespace {

// Symbols must be in the table, as the pointer found goes in unchecked. A repeated symbol would
// keep its first count, since emplace does not overwrite.
Composition Make(std::initializer_list<std::pair<const char*, int>> entries) {
    Composition c;
    for (auto [symbol, count] : entries) c.emplace(FindElement(symbol), count);
    return c;
}

}  // namespace

TEST(Composition, FormulaTextInTableOrderWithChargeSign) {
    struct Case {
        Composition composition;
        const char* text;
    };
    // The electron count is written last and with its sign turned round: E of -2 gives "+2", E of
    // 1 gives a bare "-". E alone keeps its symbol, which gives "E-".
    const Case cases[] = {
        {Make({{"C", 1}, {"H", 4}}), "CH4"},
        {Make({{"H", 2}, {"O", 1}}), "H2O"},
        {Make({{"N", 1}, {"H", 3}}), "H3N"},
        {Make({{"O", 2}, {"E", 1}}), "O2-"},
        {Make({{"E", 1}}), "E-"},
        {Make({{"Na", 1}, {"E", -1}}), "Na+"},
        {Make({{"Ca", 1}, {"E", -2}}), "Ca+2"},
        {Make({{"O", 1}, {"E", 3}}), "O-3"},
        {Make({{"Cl", 1}, {"C", 1}, {"Co", 2}}), "CClCo2"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatComposition(c.composition), c.text) << c.text;
}

TEST(Composition, MolecularWeightCountsElectrons) {
    EXPECT_DOUBLE_EQ(MolecularWeight(Make({{"C", 1}, {"H", 4}})), 16.04291);
    EXPECT_DOUBLE_EQ(MolecularWeight(Make({{"E", 2}})), 2 * 0.000545);
}

TEST(Composition, ElementFieldsSkipUnknownAndZeroAndKeepFirstCount) {
    Composition c;
    int electrons = 0;
    // The return values add up to the electron count, here the -1 of the E field.
    electrons += AddElementField(c, "C ", "  1");
    electrons += AddElementField(c, "XY", "  2");   // unknown symbol
    electrons += AddElementField(c, "H ", "  0");   // zero count
    electrons += AddElementField(c, "C ", "  5");   // repeated: first count stays
    electrons += AddElementField(c, "CO", " -2x");  // cobalt, signed count, trailing junk
    electrons += AddElementField(c, "E ", " -1");
    // C keeps its count of 1, which is not written, Co has -2, and E of -1 becomes the closing
    // "+".
    EXPECT_EQ(FormatComposition(c), "CCo-2+");
    EXPECT_EQ(c.find(FindElement("C"))->second, 1);
    EXPECT_EQ(electrons, -1);
}

// Past the four entries a record holds in place, and back: order, copies, moves and removal
// stay those of the map the composition stands for.
TEST(Composition, KeepsTableOrderInPlaceAndBeyond) {
    const char* symbols[] = {"O", "n", "C", "Ar", "H", "S", "He", "Cl"};
    Composition c;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(c.emplace(FindElement(symbols[i]), i + 1).second) << symbols[i];
        // The refused insertion must leave the count alone; a 99 would show in the formula below.
        EXPECT_FALSE(c.emplace(FindElement(symbols[i]), 99).second);
    }
    // Counts are list positions plus one: "Ar" at index 3 gets 4, and "O" at index 0 gets 1, which
    // stays unwritten.
    EXPECT_EQ(FormatComposition(c), "Ar4C3Cl8H5He7N2OS6");
    const Composition copy = c;
    EXPECT_EQ(copy, c);
    Composition moved = std::move(c);
    EXPECT_EQ(moved, copy);
    EXPECT_TRUE(c.empty());
    for (const char* gone : {"Cl", "He", "S", "O"}) moved.erase(moved.find(FindElement(gone)));
    EXPECT_EQ(FormatComposition(moved), "Ar4C3H5N2");
    EXPECT_EQ(moved.find(FindElement("S")), moved.end());
    Composition small = moved;
    EXPECT_EQ(small, moved);
    EXPECT_NE(small, copy);
    // Here the target grows from four entries to eight by assignment, not by insertion.
    small = copy;
    EXPECT_EQ(small, copy);
}
