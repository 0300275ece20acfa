// Reference values that need no data folder: one published species, its coefficients written
// here as published, and its functions computed from the polynomial independently.
#include <gtest/gtest.h>

#include <cmath>

#include "ChemkinFixtures.h"

namespace {

// H2O from GRI-Mech 3.0, thermo30.dat (G. P. Smith, D. M. Golden, M. Frenklach et al.,
// http://combustion.berkeley.edu/gri-mech/version30/files30/thermo30.dat), CHEMKIN-II NASA
// layout, as published.
const char kGriWater[] =
    "H2O               L 8/89H   2O   1          G   200.000  3500.000  1000.000    1\n"
    " 3.03399249E+00 2.17691804E-03-1.64072518E-07-9.70419870E-11 1.68200992E-14    2\n"
    "-3.00042971E+04 4.96677010E+00 4.19864056E+00-2.03643410E-03 6.52040211E-06    3\n"
    "-5.48797062E-09 1.77197817E-12-3.02937267E+04-8.49032208E-01                   4\n";

// Cp/R, H/RT and S/R of those coefficients, evaluated with 30 significant digits (lower set
// below 1000 K, upper set from 1000 K) and rounded to 17.
struct Reference {
    double t, cpR, hRT, sR;
};
const Reference kReferences[] = {
    {298.15, 4.0396500011075246, -97.550953379838273, 22.710793008594677},
    {500.0, 4.235276345625, -56.50390387725, 24.839728348696136},
    {1000.0, 4.9666161242, -25.957432906243333, 27.991587215989659},
    {2000.0, 6.2243241892, -10.150261033893333, 31.862043888273207},
    {3000.0, 6.8303883342, -4.5768281758766667, 34.517686087230416},
};

}  // namespace

TEST(ChemkinReference, GriMechWaterGivesItsPolynomialValues) {
    auto result = EstimateAndCreate<CChemkinSpecie>(kGriWater);
    ASSERT_TRUE(result.record) << result.log;
    const CChemkinSpecie& water = *result.record;
    for (const Reference& r : kReferences) {
        EXPECT_NEAR(water.GetCpR(r.t), r.cpR, 1e-13 * std::fabs(r.cpR)) << r.t;
        EXPECT_NEAR(water.GetHRT(r.t), r.hRT, 1e-13 * std::fabs(r.hRT)) << r.t;
        EXPECT_NEAR(water.GetSR(r.t), r.sR, 1e-13 * std::fabs(r.sR)) << r.t;
        EXPECT_NEAR(water.GetMinusGRT(r.t), r.sR - r.hRT, 1e-13 * std::fabs(r.sR - r.hRT)) << r.t;
    }
}

TEST(ChemkinReference, GriMechWaterAgreesWithTheJanafTables) {
    // NIST-JANAF Thermochemical Tables, 4th ed. (1998), water, ideal gas: the fit holds the
    // tabulated values to a few parts in ten thousand.
    auto result = EstimateAndCreate<CChemkinSpecie>(kGriWater);
    ASSERT_TRUE(result.record);
    const CChemkinSpecie& water = *result.record;
    const double r = 8.31451;  // J/(mol K), as the program converts
    EXPECT_NEAR(water.GetHRT(298.15) * r * 298.15 / 1000, -241.826, 0.001);  // kJ/mol
    EXPECT_NEAR(water.GetCpR(298.15) * r, 33.590, 0.01);                     // J/(mol K)
    EXPECT_NEAR(water.GetSR(298.15) * r, 188.834, 0.01);
    EXPECT_NEAR(water.GetCpR(1000.0) * r, 41.268, 0.05);
    EXPECT_NEAR(water.GetSR(1000.0) * r, 232.738, 0.01);
}
