/*
 * Checks a reaction built from species and coefficients: the editing of its two sides, the element
 * and charge balance, the equation text, and the heat, Gibbs energy and equilibrium constants over
 * temperature. Species are added first, and the dependences can be computed only once the reaction
 * is balanced. Fake species with constant functions make the expected numbers simple to derive by
 * hand, and the last test repeats the calculation with real records for water formation. Results
 * at extreme exponents have to stay finite, and refused input must not touch the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "app/Reaction.h"
#include "app/TestSpecies.h"
#include "engine/SpeciesDBEx.h"

namespace {

// The gas constant in J/(kmol K). Hence R T times 0.001 is in J/mol, as used for the Gibbs energy,
// and R T times 1e-6 is in kJ/mol, as used for the heat.
constexpr double kR = 8314.51;

// Records with empty functions for the balance and text tests.
struct Kit {
    // The tests create their Kit before the reactions that use it, so the species outlive them.
    FakeSpecie h2{"H2", {{"H", 2}}};
    FakeSpecie o2{"O2", {{"O", 2}}};
    FakeSpecie o3{"O3", {{"O", 3}}};
    FakeSpecie h2o{"H2O", {{"H", 2}, {"O", 1}}};
    // The same formula as H2 under a name that differs only in case, to show that names are
    // compared exactly while the balance looks at elements.
    FakeSpecie lowerH2{"h2", {{"H", 2}}};
    // The last argument counts surplus electrons with the same sign as E in the formula: 1 for E
    // and O2-, and -1 for O2+.
    FakeSpecie electron{"E", {{"E", 1}}, PHASE_GAS, 1};
    FakeSpecie o2Minus{"O2-", {{"O", 2}, {"E", 1}}, PHASE_GAS, 1};
    FakeSpecie o2Plus{"O2+", {{"O", 2}, {"E", -1}}, PHASE_GAS, -1};
    // Charged without an electron in the formula: only the charge numbers tell them apart.
    FakeSpecie chargedH{"Hc", {{"H", 1}}, PHASE_GAS, 1};
    FakeSpecie neutralH{"Hn", {{"H", 1}}};
    FakeSpecie nothing{"X", {}};
    FakeSpecie nothing2{"Y", {}};
};

struct Term {
    const FakeSpecie* species;
    double coefficient;
};

// A refused coefficient is reported as a failure, but the reaction is still returned, possibly
// without that term.
REACTION Make(std::vector<Term> reagents, std::vector<Term> products) {
    REACTION r;
    for (const Term& t : reagents) EXPECT_TRUE(r.AddReagent(*t.species, t.coefficient));
    for (const Term& t : products) EXPECT_TRUE(r.AddProduct(*t.species, t.coefficient));
    return r;
}

}  // namespace

TEST(Reaction, SidesReplaceEntriesAndRejectCoefficientsNotAboveZero) {
    Kit k;
    REACTION r;
    EXPECT_TRUE(r.AddReagent(k.h2, 1));
    // A second add of the same name replaces the coefficient, giving 3 and not the sum of 4.
    EXPECT_TRUE(r.AddReagent(k.h2, 3));
    EXPECT_EQ(r.GetReagentCoefficient("H2"), 3);
    EXPECT_EQ(r.GetReagentCoefficient("h2"), 0);
    EXPECT_EQ(r.GetProductCoefficient("H2"), 0);
    // NaN needs its own case, because it compares false with everything: a check for "not above
    // zero" written as x <= 0 would let it through.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(r.AddReagent(k.h2, bad)) << bad;
        EXPECT_FALSE(r.AddProduct(k.o2, bad)) << bad;
        EXPECT_FALSE(r.SetCoefficient("H2", bad, true)) << bad;
    }
    // The refusals have neither changed the old entry of H2 nor left a new one for O2.
    EXPECT_EQ(r.GetReagentCoefficient("H2"), 3);
    EXPECT_EQ(r.GetProductCoefficient("O2"), 0);

    EXPECT_TRUE(r.AddProduct(k.h2o, 2));
    // The last argument picks the side, true for reagents. Only an existing entry can be changed:
    // H2O is a product here and N2 is on neither side, so both calls fail.
    EXPECT_FALSE(r.SetCoefficient("H2O", 5, true));
    EXPECT_FALSE(r.SetCoefficient("N2", 5, false));
    EXPECT_TRUE(r.SetCoefficient("H2O", 0.5, false));
    EXPECT_EQ(r.GetProductCoefficient("H2O"), 0.5);

    EXPECT_TRUE(r.AddReagent(k.o2, 1));
    EXPECT_EQ(r.SumReagentCoefficients(), 4);
    // Removing a name that is not there counts as success and changes nothing; after H2 goes as
    // well, O2 with its coefficient of 1 is left.
    EXPECT_TRUE(r.RemoveReagent("N2"));
    EXPECT_TRUE(r.RemoveReagent("H2"));
    EXPECT_EQ(r.SumReagentCoefficients(), 1);
    EXPECT_TRUE(r.AddReagent(k.h2, 1));
    // An empty name removes all reagents at once and leaves the products alone.
    EXPECT_TRUE(r.RemoveReagent(""));
    EXPECT_EQ(r.SumReagentCoefficients(), 0);
    EXPECT_EQ(r.SumProductCoefficients(), 0.5);
    r.ClearReaction();
    EXPECT_EQ(r.GetEquationText(), "REAGENTS = PRODUCTS");
}

TEST(Reaction, BalanceComparesElementsAndChargeExactly) {
    Kit k;
    struct Case {
        const char* what;
        std::vector<Term> reagents, products;
        bool balanced;
    };
    // The element sums are compared without a tolerance: 0.333333 O3 gives 0.999999 O against 1
    // from 0.5 O2, which is not balanced. Electrons are summed like elements, so O2+ with -1 and E
    // with 1 cancel. A side without species or without elements is never balanced, even though the
    // sums on both sides agree.
    const Case cases[] = {
        {"H2 + 0.5 O2 = H2O", {{&k.h2, 1}, {&k.o2, 0.5}}, {{&k.h2o, 1}}, true},
        {"2 H2 + O2 = 2 H2O", {{&k.h2, 2}, {&k.o2, 1}}, {{&k.h2o, 2}}, true},
        {"H2 + O2 = H2O", {{&k.h2, 1}, {&k.o2, 1}}, {{&k.h2o, 1}}, false},
        {"3 O2 = 2 O3", {{&k.o2, 3}}, {{&k.o3, 2}}, true},
        {"0.333333 O3 = 0.5 O2", {{&k.o3, 0.333333}}, {{&k.o2, 0.5}}, false},
        {"no reagents", {}, {{&k.h2o, 1}}, false},
        {"no products", {{&k.h2, 1}}, {}, false},
        {"empty", {}, {}, false},
        {"H2 + O2 = H2 + O2", {{&k.h2, 1}, {&k.o2, 1}}, {{&k.h2, 1}, {&k.o2, 1}}, true},
        {"names differing in case", {{&k.h2, 1}}, {{&k.lowerH2, 1}}, true},
        {"O2 + E = O2-", {{&k.o2, 1}, {&k.electron, 1}}, {{&k.o2Minus, 1}}, true},
        {"O2- = O2", {{&k.o2Minus, 1}}, {{&k.o2, 1}}, false},
        {"electrons cancel: O2+ + E = O2", {{&k.o2Plus, 1}, {&k.electron, 1}}, {{&k.o2, 1}}, true},
        {"charge only: Hc = Hn", {{&k.chargedH, 1}}, {{&k.neutralH, 1}}, false},
        {"charge 1 x 0.5 counts 0", {{&k.chargedH, 0.5}}, {{&k.neutralH, 0.5}}, true},
        {"no elements on either side", {{&k.nothing, 1}}, {{&k.nothing2, 1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.reagents, c.products).IsBalanced(), c.balanced) << c.what;
}

TEST(Reaction, EquationTextListsNamesInByteOrderWithTheMiddleDot) {
    Kit k;
    struct Case {
        std::vector<Term> reagents, products;
        const char* text;
    };
    // Byte order puts capitals before small letters, hence H2, O2, h2. A coefficient of 1 is left
    // out, others are written with six significant digits, and an empty side shows its
    // placeholder. In these literals the byte B7 is the Latin-1 middle dot; a name starting with a
    // digit or A to F right after it would be taken into the escape, so such a case needs a split
    // literal.
    const Case cases[] = {
        {{{&k.o2, 1}, {&k.h2, 2}}, {{&k.h2o, 2}}, "2\xB7H2+O2 = 2\xB7H2O"},
        {{{&k.lowerH2, 1}, {&k.o2, 0.5}, {&k.h2, 1}}, {{&k.h2o, 1}}, "H2+0.5\xB7O2+h2 = H2O"},
        {{}, {{&k.h2o, 1.5e6}}, "REAGENTS = 1.5e+06\xB7H2O"},
        {{{&k.h2, 1e-7}}, {}, "1e-07\xB7H2 = PRODUCTS"},
        {{{&k.h2, 1.0 / 3}}, {{&k.h2, 1}}, "0.333333\xB7H2 = H2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Make(c.reagents, c.products).GetEquationText(), c.text);
}

TEST(Reaction, HeatAndGibbsEnergyWeighEachSpeciesByItsCoefficient) {
    // Constant H/(R T) and S/R: A (1, 1), B (2, 1), C (10, 4); A + 2 B = C.
    const FakeSpecie a = FakeSpecie("A", {{"C", 1}}).Functions(0, 1, 1);
    const FakeSpecie b = FakeSpecie("B", {{"O", 1}}).Functions(0, 2, 1);
    const FakeSpecie c = FakeSpecie("C", {{"C", 1}, {"O", 2}}).Functions(0, 10, 4);
    REACTION r = Make({{&a, 1}, {&b, 2}}, {{&c, 1}});
    ASSERT_TRUE(r.IsBalanced());
    // H/(R T) sums to 10 - 1 - 2 x 2 = 5, which at 1000 K is 5 x 8.31451 = 41.57 kJ/mol.
    EXPECT_NEAR(r.GetReactionHeat(1000), kR * 1000 * 1e-6 * 5, 1e-12);
    // H/(R T) - S/R is 0 for A, 1 for B and 6 for C, so the sum is 6 - 0 - 2 = 4, or 33258 J/mol
    // at 1000 K.
    EXPECT_NEAR(r.GetGibbsEnergy(1000), kR * 1000 * 0.001 * 4, 1e-9);
    EXPECT_NEAR(r.GetReactionHeat(500), kR * 500 * 1e-6 * 5, 1e-12);

    // The same species with the same coefficient on both sides has to cancel to exactly zero.
    REACTION same = Make({{&a, 2}}, {{&a, 2}});
    EXPECT_EQ(same.GetReactionHeat(1000), 0);
    EXPECT_EQ(same.GetGibbsEnergy(1000), 0);
}

TEST(Reaction, SafeExpStopsAtTheLimit) {
    // The exponent is capped at 709 because exp(710) is beyond the range of a double. There is no
    // cap below, where the result simply underflows to 0.
    EXPECT_EQ(REACTION::SafeExp(800), std::exp(709.0));
    EXPECT_EQ(REACTION::SafeExp(709), std::exp(709.0));
    EXPECT_EQ(REACTION::SafeExp(1), std::exp(1.0));
    EXPECT_EQ(REACTION::SafeExp(-800), 0);
    EXPECT_TRUE(std::isfinite(REACTION::SafeExp(std::numeric_limits<double>::infinity())));
}

TEST(Reaction, DependencesStayFiniteFarFromEquilibrium) {
    // -G/(R T) = sum of S/R - H/(R T) over products less reagents, the same at every T.
    struct Case {
        double exponent;  // -G/(R T)
        double dn;        // products less reagents
        double lgKp;
    };
    // The first exponent is ln 10, so lg Kp is 1. At -1000 Kp itself is 0, and the expected -434.3
    // can only come from the exponent. At 705 lg Kp is 306.18; with dn = 2 the conversion at 1000
    // K adds 2 x 1.086, and the sum of 308.35 is past the largest double at about 308.25, so lg Kc
    // has to be formed from logarithms.
    const Case cases[] = {
        {2.302585092994046, 0, 1},
        {-2.302585092994046, -1, -1},
        {800, 0, 709 / std::log(10.0)},      // capped
        {-1000, 1, -1000 / std::log(10.0)},  // exp underflows to 0
        {-1000, -1, -1000 / std::log(10.0)},
        {705, 2, 705 / std::log(10.0)},  // Kp finite, Kc overflows at 1000 K
    };
    for (const Case& c : cases) {
        const FakeSpecie reagent = FakeSpecie("R", {{"C", 1}}).Functions(0, 0, 0);
        const FakeSpecie product = FakeSpecie("P", {{"C", 1}}).Functions(0, 0, c.exponent);
        // Without elements and with H and S at zero, this species changes the number of moles but
        // neither the balance nor the Gibbs energy.
        const FakeSpecie extra = FakeSpecie("Z", {}).Functions(0, 0, 0);
        // Coefficients must be above zero, so the sign of dn decides on which side the extra
        // species goes, and with dn = 0 it is left out.
        REACTION r = c.dn > 0   ? Make({{&reagent, 1}}, {{&product, 1}, {&extra, c.dn}})
                     : c.dn < 0 ? Make({{&reagent, 1}, {&extra, -c.dn}}, {{&product, 1}})
                                : Make({{&reagent, 1}}, {{&product, 1}});
        ASSERT_TRUE(r.IsBalanced()) << c.exponent;
        ReactionDependences d;
        ASSERT_TRUE(r.ComputeDependences(1000, 2000, 1000, false, d));
        ASSERT_EQ(d.abscissa, (std::vector<double>{1000, 2000}));
        for (std::size_t i = 0; i < d.abscissa.size(); ++i) {
            const double t = d.abscissa[i];
            // The Gibbs energy is checked against the full exponent, also at 800, where lg Kp is
            // capped.
            EXPECT_NEAR(d.gibbsEnergy[i], -c.exponent * kR * t * 0.001, 1e-6 * kR * t);
            EXPECT_NEAR(d.lgKp[i], c.lgKp, 1e-9) << c.exponent;
            // Kc = Kp (P0 / (R T))^dn with P0 = 101325 Pa and R T in J/mol, taken here as a
            // logarithm.
            const double lgKc = c.lgKp + c.dn * std::log10(101325 / (kR * t * 0.001));
            EXPECT_NEAR(d.lgKc[i], lgKc, 1e-9) << c.exponent << " dn " << c.dn;
            EXPECT_TRUE(std::isfinite(d.lgKc[i]));
            EXPECT_EQ(d.reactionHeat[i], 0);
        }
    }
}

TEST(Reaction, InverseWalksDownSoThatTheAbscissaGrows) {
    Kit k;
    REACTION r = Make({{&k.o2, 3}}, {{&k.o3, 2}});
    ReactionDependences d;
    ASSERT_TRUE(r.ComputeDependences(1000, 2100, 500, true, d));
    // The inverse abscissa is 1000/T. Starting from the upper end, the temperatures are 2100, 1600
    // and 1100 K, and the next, 600 K, is below the range. The direct walk starts from 1000 K
    // instead, so the two do not visit the same temperatures.
    EXPECT_EQ(d.abscissa, (std::vector<double>{1000 / 2100.0, 1000 / 1600.0, 1000 / 1100.0}));
    EXPECT_EQ(d.lgKp.size(), 3u);
    ASSERT_TRUE(r.ComputeDependences(1000, 2100, 500, false, d));
    EXPECT_EQ(d.abscissa, (std::vector<double>{1000, 1500, 2000}));
    // A start above the end is no error: the call succeeds and empties what the earlier one left
    // in d.
    ASSERT_TRUE(r.ComputeDependences(3000, 2000, 500, false, d));
    EXPECT_TRUE(d.abscissa.empty());
    EXPECT_TRUE(d.gibbsEnergy.empty());
}

TEST(Reaction, RefusedInputLeavesTheDependencesAsTheyWere) {
    Kit k;
    const REACTION balanced = Make({{&k.h2, 1}, {&k.o2, 0.5}}, {{&k.h2o, 1}});
    const REACTION unbalanced = Make({{&k.h2, 1}, {&k.o2, 1}}, {{&k.h2o, 1}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const REACTION* reaction;
        double from, step;
        const char* error;
    };
    const Case cases[] = {
        {&unbalanced, 300, 25, "not balanced"},
        {&balanced, 300, 0, "Step must be greater than 0"},
        {&balanced, 300, -25, "Step must be greater than 0"},
        {&balanced, 300, nan, "Step must be greater than 0"},
        {&balanced, 0, 25, "From must be greater than 0"},
        {&balanced, -300, 25, "From must be greater than 0"},
    };
    for (const Case& c : cases) {
        for (bool inverse : {false, true}) {
            ReactionDependences d;
            // Marker values, to show that a refused call neither clears nor fills the output.
            d.abscissa = {1};
            d.lgKp = {2};
            std::string error;
            EXPECT_FALSE(c.reaction->ComputeDependences(c.from, 5000, c.step, inverse, d, &error));
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(d.abscissa, std::vector<double>{1});
            EXPECT_EQ(d.lgKp, std::vector<double>{2});
        }
    }
}

TEST(Reaction, WaterFormationOverGriDataAgreesWithTheSpeciesFunctions) {
    const std::string path = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";
    // The data file is optional, so its absence skips the test and does not fail it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromText(path, nullptr), 0);
    const CSpecie* h2 = db.FindSpecie("H2");
    const CSpecie* o2 = db.FindSpecie("O2");
    const CSpecie* h2o = db.FindSpecie("H2O");
    ASSERT_TRUE(h2 && o2 && h2o);
    REACTION r;
    r.AddReagent(*h2, 1);
    r.AddReagent(*o2, 0.5);
    r.AddProduct(*h2o, 1);
    ASSERT_TRUE(r.IsBalanced());
    ReactionDependences d;
    ASSERT_TRUE(r.ComputeDependences(1000, 2000, 1000, false, d));
    ASSERT_EQ(d.abscissa, (std::vector<double>{1000, 2000}));
    // Published tables give lg(Kf) of water vapour as 10.062 at 1000 K and 3.531 at 2000 K.
    const double tables[] = {10.062, 3.531};
    // At 1000 K P0 / (R T) is 12.19 and half its logarithm is 0.543, so a lg Kp near 10.06 goes
    // with a lg Kc near 9.52. The tabulated values get a wider tolerance of 0.02, since they do
    // not come from the loaded records.
    for (std::size_t i = 0; i < 2; ++i) {
        const double t = d.abscissa[i];
        // ln Kp = -dG/(R T), from each species' own -G/(R T).
        const double lnKp = h2o->GetMinusGRT(t) - h2->GetMinusGRT(t) - 0.5 * o2->GetMinusGRT(t);
        EXPECT_NEAR(d.lgKp[i], lnKp / std::log(10.0), 1e-9) << t;
        EXPECT_NEAR(d.lgKp[i], tables[i], 0.02) << t;
        // dn = -0.5: Kc = Kp (P0 / (R T))^-0.5, R T in J/mol.
        EXPECT_NEAR(d.lgKc[i], d.lgKp[i] - 0.5 * std::log10(101325 / (8.31451 * t)), 1e-9) << t;
    }
}
