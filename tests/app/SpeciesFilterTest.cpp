/*
 * Runs SpeciesFilter over a fixed list of fake species and compares the names that pass, then
 * checks which element conditions AddCondition accepts. The helpers Charge(), Phase() and
 * Elements() each switch on one part of a filter and leave the others off, so a case tests that
 * part alone; combined filters are built by switching on more parts. Expected names stand in the
 * order of Species(), because Passing() keeps it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestSpecies.h"
#include "app/SpeciesFilter.h"

namespace {

// The last number counts surplus electrons, so its sign is opposite to the usual charge: O2- has 1
// and H3O+ has -1, matching their counts of the element E. EMPTY has no elements and shows what a
// condition does when there is nothing to compare.
const std::vector<FakeSpecie>& Species() {
    static const std::vector<FakeSpecie> species{
        FakeSpecie("CO", {{"C", 1}, {"O", 1}}),
        FakeSpecie("CO2", {{"C", 1}, {"O", 2}}),
        FakeSpecie("CH4", {{"C", 1}, {"H", 4}}),
        FakeSpecie("C2H2", {{"C", 2}, {"H", 2}}),
        FakeSpecie("H2O", {{"H", 2}, {"O", 1}}),
        FakeSpecie("C", {{"C", 1}}),
        FakeSpecie("H2O(L)", {{"H", 2}, {"O", 1}}, PHASE_LIQUID),
        FakeSpecie("C(S)", {{"C", 1}}, PHASE_SOLID),
        FakeSpecie("AL2O3(c)", {{"Al", 2}, {"O", 3}}, PHASE_CONDENSED),
        FakeSpecie("O2-", {{"O", 2}, {"E", 1}}, PHASE_GAS, 1),
        FakeSpecie("H3O+", {{"H", 3}, {"O", 1}, {"E", -1}}, PHASE_GAS, -1),
        FakeSpecie("EMPTY", {}),
    };
    return species;
}

std::vector<std::string> Passing(const SpeciesFilter& filter) {
    std::vector<std::string> names;
    for (const FakeSpecie& s : Species())
        if (filter.passes(s)) names.push_back(s.GetName());
    return names;
}

ElementCondition Condition(const char* symbol, int relation, int count) {
    return ElementCondition{FindElement(symbol), relation, count};
}

SpeciesFilter Charge(int relation, int value) {
    SpeciesFilter f;
    f.chargeOn = true;
    f.chargeRelation = relation;
    f.chargeValue = value;
    return f;
}

// The value is either a phase of a species or kFilterPhaseCondensed, which stands for more than
// one phase.
SpeciesFilter Phase(int value) {
    SpeciesFilter f;
    f.phaseOn = true;
    f.phaseValue = value;
    return f;
}

SpeciesFilter Elements(std::vector<ElementCondition> conditions, bool exact = false,
                       bool onlyIncluded = false) {
    SpeciesFilter f;
    f.compositionOn = true;
    f.elementConditions = std::move(conditions);
    f.exactMatch = exact;
    f.onlyIncludedElements = onlyIncluded;
    return f;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(SpeciesFilter, PassesWhatEveryPartThatIsOnAdmits) {
    const Names all{"CO",     "CO2",  "CH4",      "C2H2", "H2O",  "C",
                    "H2O(L)", "C(S)", "AL2O3(c)", "O2-",  "H3O+", "EMPTY"};
    // Each setting here would reject some species if its part were on, so the full list passes
    // only if the filter ignores parts that are off.
    SpeciesFilter switchedOff = Elements({Condition("C", ELEMENT_EQUAL, 1)}, true);
    switchedOff.compositionOn = false;
    switchedOff.chargeRelation = CHARGE_GREATER;
    switchedOff.phaseValue = PHASE_SOLID;
    SpeciesFilter combined = Elements({Condition("C", ELEMENT_EQUAL, 1)});
    combined.phaseOn = true;
    combined.phaseValue = PHASE_GAS;
    // Relation and value keep their defaults, which must admit neutral species.
    combined.chargeOn = true;

    struct Case {
        const char* what;
        SpeciesFilter filter;
        Names passing;
    };
    // Conditions must all hold, but elements they do not name are allowed unless the match is
    // exact; so H3O+ passes with O equal to 1 and H at least 2 despite its E. With only included
    // elements the counts do not matter: CH4 passes although 5 C and 9 H are asked for, and CO
    // fails for its O. EMPTY passes there because it has no element outside the list. An unknown
    // relation admits nothing. The condensed choice takes the liquid and the solid, not AL2O3(c),
    // whose own phase is PHASE_CONDENSED.
    const Case cases[] = {
        {"defaults", SpeciesFilter(), all},
        {"settings of parts that are off", switchedOff, all},
        {"charge greater 0", Charge(CHARGE_GREATER, 0), {"O2-"}},
        {"charge less 0", Charge(CHARGE_LESS, 0), {"H3O+"}},
        {"charge not equal 0", Charge(CHARGE_NOT_EQUAL, 0), {"O2-", "H3O+"}},
        {"charge equal 1", Charge(CHARGE_EQUAL, 1), {"O2-"}},
        {"unknown charge relation", Charge(4, 0), {}},
        {"condensed", Phase(kFilterPhaseCondensed), {"H2O(L)", "C(S)"}},
        {"liquid", Phase(PHASE_LIQUID), {"H2O(L)"}},
        {"gas", Phase(PHASE_GAS), {"CO", "CO2", "CH4", "C2H2", "H2O", "C", "O2-", "H3O+", "EMPTY"}},
        {"C equal 1",
         Elements({Condition("C", ELEMENT_EQUAL, 1)}),
         {"CO", "CO2", "CH4", "C", "C(S)"}},
        {"C equal 1, exact", Elements({Condition("C", ELEMENT_EQUAL, 1)}, true), {"C", "C(S)"}},
        {"C at least 1",
         Elements({Condition("C", ELEMENT_EQUAL_OR_GREATER, 1)}),
         {"CO", "CO2", "CH4", "C2H2", "C", "C(S)"}},
        {"O equal 1 and H at least 2",
         Elements({Condition("O", ELEMENT_EQUAL, 1), Condition("H", ELEMENT_EQUAL_OR_GREATER, 2)}),
         {"H2O", "H2O(L)", "H3O+"}},
        {"only C and H",
         Elements({Condition("C", ELEMENT_EQUAL, 5), Condition("H", ELEMENT_EQUAL, 9)}, false,
                  true),
         {"CH4", "C2H2", "C", "C(S)", "EMPTY"}},
        {"only included, no conditions", Elements({}, false, true), {"EMPTY"}},
        {"exact, no conditions", Elements({}, true), {"EMPTY"}},
        {"no conditions", Elements({}), all},
        {"electron counts as an element",
         Elements({Condition("O", ELEMENT_EQUAL, 2), Condition("E", ELEMENT_EQUAL, 1)}, true),
         {"O2-"}},
        {"unknown element relation", Elements({Condition("C", 2, 1)}), {}},
        {"gas, neutral, one carbon", combined, {"CO", "CO2", "CH4", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Passing(c.filter), c.passing) << c.what;
}

TEST(SpeciesFilter, AddConditionKeepsElementsUniqueAndCountsInRange) {
    SpeciesFilter filter;
    struct Case {
        ElementCondition condition;
        bool added;
    };
    // The cases share one filter, so their order matters. The small "c" finds the same element as
    // "C" and is refused as a duplicate, even with another relation and count. Counts run from 1
    // to 20: 0 and 21 are refused, and since a refused condition leaves nothing behind, H can
    // still be added with 20.
    const Case cases[] = {
        {Condition("C", ELEMENT_EQUAL, 1), true},
        {Condition("c", ELEMENT_EQUAL_OR_GREATER, 2), false},
        {Condition("H", ELEMENT_EQUAL, 0), false},
        {Condition("H", ELEMENT_EQUAL, 21), false},
        {Condition("H", ELEMENT_EQUAL, 20), true},
        {ElementCondition{nullptr, ELEMENT_EQUAL, 1}, false},
    };
    // The label must test the element first, because the last case has a null pointer there.
    for (const Case& c : cases)
        EXPECT_EQ(filter.AddCondition(c.condition), c.added)
            << (c.condition.element ? c.condition.element->symbol : "null") << " "
            << c.condition.count;
    // Only the two accepted conditions are stored, in the order they were added.
    ASSERT_EQ(filter.elementConditions.size(), 2u);
    EXPECT_EQ(filter.elementConditions[0].element->symbol, "C");
    EXPECT_EQ(filter.elementConditions[1].count, 20);
}
