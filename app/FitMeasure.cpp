/*
 * Judges a fitted record in two independent ways. Deviations evaluates the record at each source
 * temperature and keeps the worst relative difference of Cp, H and S. Jumps instead takes the
 * coefficients on both sides of an inner bound and evaluates both at the bound itself, since the
 * record's own evaluation returns one value per temperature. Both work in units of R, and only the
 * absolute deviations are converted.
 */
#include "app/FitMeasure.h"

#include <cmath>

#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/Units.h"

namespace {

// Cp/R of both sides of a bound and their slopes, H/RT and S/R, gathered from either family.
struct Side {
    double cp = 0.0;
    double slope = 0.0;
    double h = 0.0;
    double s = 0.0;
};

Side ChemkinSide(const double* a, double t) {
    ChemkinPolynomial polynomial;
    polynomial.SetCoefficients(a);
    Side side;
    side.cp = polynomial.CpR(t);
    side.slope = a[1] + t * (2 * a[2] + t * (3 * a[3] + t * 4 * a[4]));
    side.h = polynomial.HRT(t);
    side.s = polynomial.SR(t);
    return side;
}

Side NasaSide(const double* a, double t) {
    NasaPolynomial polynomial;
    polynomial.SetCoefficients(a);
    Side side;
    side.cp = polynomial.CpR(t);
    const double u = 1.0 / t;
    // Term-by-term derivative of Cp/R, whose first two terms go as 1/t² and 1/t; the constant a[2]
    // drops out.
    side.slope =
        -u * u * (2 * a[0] * u + a[1]) + a[3] + t * (2 * a[4] + t * (3 * a[5] + t * 4 * a[6]));
    side.h = polynomial.HRT(t);
    side.s = polynomial.SR(t);
    return side;
}

FitJump Jump(double t, const Side& below, const Side& above) {
    FitJump jump;
    jump.t = t;
    const double cp = std::fabs(below.cp);
    jump.cp = std::fabs(above.cp - below.cp) / (cp + 1e-4);
    // Multiplying by t makes the slope step dimensionless: a step of 0.001 per K at 1000 K with
    // Cp/R of 4 gives about 0.25.
    jump.slope = std::fabs(above.slope - below.slope) * t / (cp + 1e-4);
    jump.h = std::fabs(above.h - below.h) / cp;
    jump.s = std::fabs(above.s - below.s) / (std::fabs(below.s) + cp);
    return jump;
}

void Keep(FitDeviation& deviation, double absolute, double relative, double t) {
    // A zero temperature marks a deviation not yet filled, so the first point is kept even when it
    // fits exactly. The absolute value belongs to the worst relative point and need not be the
    // largest absolute one.
    if (relative > deviation.relative || deviation.at == 0.0) {
        deviation.relative = relative;
        deviation.absolute = absolute;
        deviation.at = t;
    }
}

}  // namespace

void FitMeasure::Deviations(const CSpecie& record, const std::vector<FitPoint>& points,
                            FitQuality& quality) {
    quality.cp = quality.h = quality.s = FitDeviation();
    const double perMoleKelvin = PerMoleKelvin(1.0);
    for (const FitPoint& point : points) {
        const double t = point.t;
        const double cp = record.GetCpR(t) - point.cpR;
        // H/RT times t gives H/R in kelvin, the form the source point holds.
        const double h = record.GetHRT(t) * t - point.hR;
        const double s = record.GetSR(t) - point.sR;
        const double scale = std::fabs(point.cpR);
        Keep(quality.cp, std::fabs(cp) * perMoleKelvin, std::fabs(cp) / scale, t);
        Keep(quality.h, std::fabs(h) * kGasConstant * 1e-6, std::fabs(h) / (scale * t), t);
        Keep(quality.s, std::fabs(s) * perMoleKelvin, std::fabs(s) / std::fabs(point.sR), t);
    }
    quality.points = static_cast<int>(points.size());
}

std::vector<FitJump> FitMeasure::Jumps(const CSpecie& record) {
    std::vector<FitJump> jumps;
    if (const auto* two = dynamic_cast<const CChemkinSpecie*>(&record)) {
        const double t = two->GetCommonTemperature();
        jumps.push_back(Jump(t, ChemkinSide(two->GetCoefficients(), t),
                             ChemkinSide(two->GetUpperCoefficients(), t)));
        return jumps;
    }
    const auto* two = dynamic_cast<const CNASASpecie2*>(&record);
    if (!two) return jumps;
    const double t1 = two->GetFirstUpperBound();
    jumps.push_back(
        Jump(t1, NasaSide(two->GetCoefficients(), t1), NasaSide(two->GetSecondCoefficients(), t1)));
    // Reached only by records that also cast to CNASASpecie2, so the second bound's jump follows
    // the first.
    if (const auto* three = dynamic_cast<const CNASASpecie3*>(&record)) {
        const double t2 = three->GetSecondUpperBound();
        jumps.push_back(Jump(t2, NasaSide(three->GetSecondCoefficients(), t2),
                             NasaSide(three->GetThirdCoefficients(), t2)));
    }
    return jumps;
}
