#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "species/ChemkinBlockReader.h"
#include "species/ChemkinSpecie.h"
#include "species/ElementTable.h"
#include "species/NumberText.h"
#include "species/Units.h"

namespace fit_fixtures {

constexpr double kCommon = 1000.0;

// A made-up NASA-7 record whose Cp, dCp/dT, H and S are continuous at 1000 K to rounding, as a fit
// makes them: its high set's a1 and a2, a6 and a7 follow from the low set at the common
// temperature.
inline std::unique_ptr<CChemkinSpecie> ContinuousRecord(double tmin = 200.0, double tmax = 6000.0) {
    ParsedChemkinBlock block;
    block.name = "FXH2O";
    block.comment = "tst26";
    block.composition = {{FindElement("H"), 2}, {FindElement("O"), 1}};
    block.tlow = tmin;
    block.tcommon = kCommon;
    block.thigh = tmax;
    const double low[7] = {4.1986352,    -2.0364017e-3, 6.5203416e-6, -5.4879269e-9,
                           1.771968e-12, -3.0293726e4,  -0.84900901};
    std::copy(low, low + 7, block.lower);
    const double t = kCommon;
    double* high = block.upper;
    high[2] = 2.2e-6;
    high[3] = -4.1e-10;
    high[4] = 2.9e-14;
    const double cp = low[0] + t * (low[1] + t * (low[2] + t * (low[3] + t * low[4])));
    const double slope = low[1] + t * (2 * low[2] + t * (3 * low[3] + t * 4 * low[4]));
    high[1] = slope - t * (2 * high[2] + t * (3 * high[3] + t * 4 * high[4]));
    high[0] = cp - t * (high[1] + t * (high[2] + t * (high[3] + t * high[4])));
    ChemkinPolynomial below, above;
    below.SetCoefficients(low);
    above.SetCoefficients(high);
    high[5] = (below.HRT(t) - above.HRT(t)) * t;
    high[6] = below.SR(t) - above.SR(t);
    return std::unique_ptr<CChemkinSpecie>(CChemkinSpecie::FromFields(block));
}

// A table of @p specie from @p tmin to @p tmax every @p step kelvin, tab-separated as JANAF's,
// with the heat of formation on the 298.15 K row.
inline std::string TableOf(const CSpecie& specie, double tmin, double tmax, double step) {
    const double r = PerMoleKelvin(1.0);
    const double h298 = EnthalpyKJ(specie.GetHRT(kStandardTemperature), kStandardTemperature);
    std::string text = "T(K)\tCp\tS\t-[G-H(Tr)]/T\tH-H(Tr)\tdelta-f H\n";
    auto row = [&](double t) {
        const double h = EnthalpyKJ(specie.GetHRT(t), t);
        text += FormatGeneral(t, 17) + "\t" + FormatGeneral(specie.GetCpR(t) * r, 17) + "\t" +
                FormatGeneral(specie.GetSR(t) * r, 17) + "\t0\t" + FormatGeneral(h - h298, 17) +
                "\t" + (t == kStandardTemperature ? FormatGeneral(h298, 17) : "0") + "\n";
    };
    row(tmin);
    for (double t = std::ceil(tmin / step) * step; t <= tmax; t += step) {
        if (t > tmin && t > kStandardTemperature && t - step < kStandardTemperature &&
            tmin < kStandardTemperature)
            row(kStandardTemperature);
        if (t > tmin) row(t);
    }
    return text;
}

}  // namespace fit_fixtures
