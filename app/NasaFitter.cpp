/*
 * Fits NASA 7- or 9-coefficient polynomials to thermodynamic data and builds a species record from
 * them. The data come either from an existing record, sampled at even steps, or from the rows of a
 * table; both are reduced to Cp/R, H/R and S/R points in ascending temperature and go down one
 * common path. That path checks the points, settles the interval bounds, solves the constrained
 * fit, optionally evens out its largest error, and makes and measures the record. Failures travel
 * as text in the result's error, and each stage runs only if the one before left that text empty.
 */
#include "app/NasaFitter.h"

#include <algorithm>
#include <cmath>

#include "app/FitMeasure.h"
#include "app/PolynomialFit.h"
#include "app/ThermoTable.h"
#include "species/ChemkinBlockReader.h"
#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"
#include "species/NumberText.h"
#include "species/Units.h"

namespace {

// The order matters: coefficients are copied into a record's set by position, five for this form
// and seven for the other, with the integration constants placed behind them.
const std::vector<int> kNasa7Exponents = {0, 1, 2, 3, 4};
const std::vector<int> kNasa9Exponents = {-2, -1, 0, 1, 2, 3, 4};
// Coarse samples a candidate common temperature is judged on; the chosen one is fitted on all.
constexpr std::size_t kSearchSamples = 600;
// Candidate common temperatures of the first, coarse pass at most.
constexpr int kMostCandidates = 400;
// No common temperature within this share of the range from either end.
constexpr double kSearchMargin = 0.05;
// Samples of a record at most: a kelvin apart over 200,000 K.
constexpr double kMostSamples = 2e5;
// Reweighting passes towards the smallest largest difference of Cp.
constexpr int kMinimaxPasses = 40;

std::string Range(double tmin, double tmax) {
    return FormatGeneral(tmin, 9) + "-" + FormatGeneral(tmax, 9) + " K";
}

// Weighted to the relative difference; a Cp/R near zero (a faulty source) weighs no more than
// one of 0.01.
std::vector<PolynomialFit::Sample> Samples(const std::vector<FitPoint>& points,
                                           std::size_t stride) {
    std::vector<PolynomialFit::Sample> samples;
    samples.reserve(points.size() / stride + 2);
    for (std::size_t i = 0; i < points.size(); i += stride)
        samples.push_back(
            {points[i].t, points[i].cpR, 1.0 / std::max(std::fabs(points[i].cpR), 0.01)});
    // Keeps the upper end of the range among thinned samples. With 1800 points and a stride of 3
    // the loop stops at index 1797, so index 1799 is added here. The points must not be empty, or
    // the subtraction wraps round.
    if ((points.size() - 1) % stride != 0) {
        const FitPoint& last = points.back();
        samples.push_back({last.t, last.cpR, 1.0 / std::max(std::fabs(last.cpR), 0.01)});
    }
    return samples;
}

// The largest relative difference of Cp over the samples, or infinity when no fit was made.
double Score(PolynomialFit& fit, const std::vector<PolynomialFit::Sample>& samples,
             const FitPoint& reference) {
    // Solve returns an error text, empty on success. Infinity can never beat another score, so a
    // candidate that cannot be solved is passed over without ending the search.
    if (!fit.Solve(samples, reference.t, reference.hR, reference.sR).empty()) return INFINITY;
    double worst = 0.0;
    for (const PolynomialFit::Sample& sample : samples)
        worst =
            std::max(worst, std::fabs(fit.CpR(fit.IntervalOf(sample.t), sample.t) - sample.cpR) *
                                sample.weight);
    return worst;
}

}  // namespace

NasaFitter::NasaFitter(FitSettings settings) : m_settings(std::move(settings)) {}

// Samples the source over the wanted range, gathers the identity the new record inherits, and
// hands both to Fit. Without a given range the source's own is used.
FitResult NasaFitter::Refit(const CSpecie& source) const {
    FitResult result;
    double low, high;
    source.GetTemperatureRange(low, high);
    double tmin = low, tmax = high;
    if (m_settings.rangeGiven) {
        tmin = m_settings.tmin;
        tmax = m_settings.tmax;
        // Allows for rounding in the given ends: a record reaching 6000 K accepts a range up to
        // 0.006 K beyond its own.
        const double slack = 1e-6 * std::max(1.0, high);
        if (!(tmin < tmax)) {
            result.error = "the range " + Range(tmin, tmax) + " is empty";
            return result;
        }
        if (tmin < low - slack || tmax > high + slack) {
            result.error = "the range " + Range(tmin, tmax) + " reaches outside the record's " +
                           Range(low, high);
            return result;
        }
    }
    // Written as a negation so that a NaN end is refused too. The upper end must be finite because
    // the number of samples is computed from it.
    if (!(tmin > 0.0 && tmin < tmax) || !std::isfinite(tmax)) {
        result.error = "the record's range " + Range(tmin, tmax) + " cannot be fitted";
        return result;
    }
    // A step of zero or less means 1 K. The number of steps is rounded up and the spacing shrunk
    // to fit: 200 to 300 K at 30 K gives 4 steps of 25 K. The small subtraction below keeps a
    // rounding error from adding a step to an exact division.
    const double step = m_settings.step > 0.0 ? m_settings.step : 1.0;
    // Only a range wider than any real record's samples more coarsely than at the given step.
    const double steps = std::min(std::ceil((tmax - tmin) / step - 1e-9), kMostSamples);
    // H/(RT) times T gives H/R in kelvin, the form in which the fit takes its enthalpy.
    auto pointAt = [&source](double t) {
        return FitPoint{t, source.GetCpR(t), source.GetHRT(t) * t, source.GetSR(t)};
    };
    std::vector<FitPoint> points;
    const auto count = static_cast<std::size_t>(steps);
    points.reserve(count + 1);
    // There is one point more than there are steps, and the last is put at tmax itself, because
    // Fit reads the record's range from the first and last points.
    for (std::size_t i = 0; i <= count; ++i)
        points.push_back(pointAt(i == count ? tmax : tmin + (tmax - tmin) * i / count));
    // Enthalpy and entropy are tied to the source at this temperature. MakeRecord later compares
    // it exactly with the standard temperature, so it must be that constant and not a nearby
    // sample.
    const double tref =
        tmin <= kStandardTemperature && kStandardTemperature <= tmax ? kStandardTemperature : tmin;

    FitIdentity identity;
    identity.name = source.GetName();
    identity.composition = *source.GetComposition();
    identity.phase = source.GetPhase();
    // Inner bounds of the source, offered as extra candidates when a common temperature is
    // searched for. A 9-coefficient fit takes its bounds from the settings and does not use them.
    std::vector<double> sourceBounds;
    if (const auto* nasa = dynamic_cast<const CNASASpecie1*>(&source)) {
        identity.identification = nasa->GetIdentification();
        identity.comment = nasa->GetLineComment();
        identity.enthalpyOffset = nasa->GetEnthalpyOffset();
        if (const auto* two = dynamic_cast<const CNASASpecie2*>(&source)) {
            sourceBounds.push_back(two->GetFirstUpperBound());
            if (dynamic_cast<const CNASASpecie3*>(&source))
                sourceBounds.push_back(two->GetSecondUpperBound());
        }
    } else {
        identity.comment = source.GetComment();
        if (const auto* two = dynamic_cast<const CChemkinSpecie*>(&source))
            sourceBounds.push_back(two->GetCommonTemperature());
    }
    // A Chemkin record has six columns for a comment: NASA's reference code fits them.
    if (m_settings.kind == FitKind::Nasa7 && !identity.identification.empty())
        identity.comment = identity.identification;
    return Fit(points, pointAt(tref), identity, sourceBounds);
}

// Turns the table's rows into points and fits them as they are, without interpolation. The rows
// must ascend in temperature, since Fit takes the first and last as the range.
FitResult NasaFitter::FitTable(const ThermoTable& table, const FitIdentity& identity) const {
    FitResult result;
    const double hf = table.hasFormation ? table.formation : 0.0;  // kJ/mol
    const double toR = 1.0 / PerMoleKelvin(1.0);
    std::vector<FitPoint> points;
    for (const ThermoTableRow& row : table.rows) {
        // The tiny relative tolerance keeps a row that lies on an end of the range but differs
        // from it in the last digits.
        if (m_settings.rangeGiven &&
            (row.t < m_settings.tmin * (1 - 1e-12) || row.t > m_settings.tmax * (1 + 1e-12)))
            continue;
        // The factor 1e6 takes kJ/mol to J/kmol, so dividing by the gas constant leaves kelvin.
        // With R near 8314.46 J/(kmol K), 10 kJ/mol becomes about 1202.7 K.
        points.push_back({row.t, row.cp * toR, (row.dh + hf) * 1e6 / kGasConstant, row.s * toR});
    }
    if (points.size() < 2) {
        result.error =
            table.source + ": fewer than two rows lie in the range" +
            (m_settings.rangeGiven ? " " + Range(m_settings.tmin, m_settings.tmax) : std::string());
        return result;
    }
    // The reference is the row at 298.15 K when the range holds one, else the lowest row.
    FitPoint reference = points.front();
    // If several rows match the standard temperature, the last one becomes the reference.
    for (const FitPoint& point : points)
        if (std::fabs(point.t - kStandardTemperature) < 1e-6) reference = point;
    FitIdentity withOffset = identity;
    // Without a zero row the offset passed in by the caller stays.
    if (table.hasZeroRow) withOffset.enthalpyOffset = table.enthalpyOffset * 1000.0;
    return Fit(points, reference, withOffset, {});
}

// The points must be in ascending order and not empty; the reference need not be one of them.
FitResult NasaFitter::Fit(const std::vector<FitPoint>& points, const FitPoint& reference,
                          const FitIdentity& identity,
                          const std::vector<double>& sourceBounds) const {
    FitResult result;
    FitQuality& quality = result.quality;
    quality.tmin = points.front().t;
    quality.tmax = points.back().t;
    quality.tref = reference.t;
    quality.threshold = m_settings.threshold;
    // The comparison is negated so that NaN fails it as well. Cp must be positive because the
    // samples are weighted by its reciprocal.
    for (const FitPoint& point : points)
        if (!(point.cpR > 0.0) || !std::isfinite(point.cpR) || !std::isfinite(point.hR) ||
            !std::isfinite(point.sR)) {
            result.error = "the source's Cp is not positive (or not a number) at " +
                           FormatGeneral(point.t, 9) + " K";
            return result;
        }
    std::vector<double> inner;
    result.error = ChooseBounds(points, reference, sourceBounds, inner, quality.commonChosen);
    if (!result.error.empty()) return result;
    quality.bounds = inner;
    // The full list of bounds has one entry more than there are intervals: a common temperature of
    // 1000 K in a range of 200 to 6000 K gives 200, 1000, 6000.
    std::vector<double> bounds = {quality.tmin};
    bounds.insert(bounds.end(), inner.begin(), inner.end());
    bounds.push_back(quality.tmax);
    const bool nasa7 = m_settings.kind == FitKind::Nasa7;
    PolynomialFit fit(nasa7 ? kNasa7Exponents : kNasa9Exponents, bounds, nasa7);
    // A stride of 1 uses all the points here, whereas the search for a common temperature works on
    // a thinned set.
    std::vector<PolynomialFit::Sample> samples = Samples(points, 1);
    result.error = fit.Solve(samples, reference.t, reference.hR, reference.sR);
    if (!result.error.empty()) return result;
    // Minimax takes the samples by value, so its reweighting stays its own, while the fit is
    // changed in place.
    if (m_settings.minimax) Minimax(fit, samples, reference);
    result.record = MakeRecord(fit, identity, reference.t, reference.hR);
    if (!result.record) {
        result.error = "the fitted record could not be made";
        return result;
    }
    // Deviations and jumps are measured on the finished record, not on the polynomial fit, so the
    // reported quality is that of what the caller receives.
    FitMeasure::Deviations(*result.record, points, quality);
    quality.jumps = FitMeasure::Jumps(*result.record);
    return result;
}

void NasaFitter::Minimax(PolynomialFit& fit, std::vector<PolynomialFit::Sample> samples,
                         const FitPoint& reference) const {
    // Lawson's reweighting: each pass multiplies a sample's weight by its relative difference, so
    // the weighted least squares creeps towards the fit of the smallest largest difference. Each
    // pass is an exact constrained solve; the best pass is kept.
    const std::size_t n = samples.size();
    // The Lawson weights start equal and sum to 1. The original weights are kept apart because the
    // relative difference must be measured with them, not with the changed ones.
    std::vector<double> relative(n), lawson(n, 1.0 / n), base(n);
    for (std::size_t i = 0; i < n; ++i) base[i] = samples[i].weight;
    PolynomialFit best = fit;
    double bestWorst = INFINITY;
    for (int pass = 0; pass <= kMinimaxPasses; ++pass) {
        double worst = 0.0, sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const PolynomialFit::Sample& sample = samples[i];
            relative[i] =
                std::fabs(fit.CpR(fit.IntervalOf(sample.t), sample.t) - sample.cpR) * base[i];
            worst = std::max(worst, relative[i]);
            sum += lawson[i] * relative[i];
        }
        // Pass 0 scores the fit as it came in, so the result is no worse on these samples than the
        // plain least-squares fit.
        if (worst < bestWorst) {
            bestWorst = worst;
            best = fit;
        }
        // The last pass only scores, as a further solve would go unjudged. A sum of zero leaves
        // nothing to reweight, and the division below would yield NaN.
        if (pass == kMinimaxPasses || !(sum > 0.0)) break;
        for (std::size_t i = 0; i < n; ++i) {
            // Dividing by the sum keeps the weights adding up to 1. Two samples at 0.5 each with
            // differences of 0.01 and 0.03 have the sum 0.02 and move to 0.25 and 0.75. The root
            // is taken because the weight is squared along with the difference in least squares.
            lawson[i] *= relative[i] / sum;
            samples[i].weight = base[i] * std::sqrt(lawson[i]);
        }
        if (!fit.Solve(samples, reference.t, reference.hR, reference.sR).empty()) break;
    }
    // Also undoes a failed solve or a last pass that made things worse.
    fit = best;
}

// Fills in the inner bounds only, without the ends of the range, and returns an error text that is
// empty on success.
std::string NasaFitter::ChooseBounds(const std::vector<FitPoint>& points, const FitPoint& reference,
                                     const std::vector<double>& sourceBounds,
                                     std::vector<double>& bounds, bool& chosen) const {
    const double tmin = points.front().t, tmax = points.back().t;
    chosen = false;
    if (m_settings.kind == FitKind::Nasa9) {
        bounds = m_settings.nasa9Bounds;
        if (static_cast<int>(bounds.size()) + 1 > kMaxNasaIntervals)
            return "a NASA record holds at most " + std::to_string(kMaxNasaIntervals) +
                   " intervals";
        // Bounds must rise strictly and stay clear of both ends, so that no interval has zero
        // width. An empty list passes and gives a single interval.
        double last = tmin;
        for (double bound : bounds) {
            if (!(bound > last && bound < tmax))
                return "the interval bound " + FormatGeneral(bound, 9) +
                       " K does not lie inside the range " + Range(tmin, tmax) +
                       " above the bound before it";
            last = bound;
        }
        return {};
    }
    const double tc = m_settings.tcommon;
    const bool inside = tc > tmin && tc < tmax;
    if (m_settings.common == CommonChoice::Fixed && !inside)
        return "the common temperature " + FormatGeneral(tc, 9) +
               " K does not lie inside the range " + Range(tmin, tmax);
    // A preset temperature outside the range is an error when fixed, but only a reason to search
    // when it is the default. With 1000 K and a range of 200 to 800 K, Fixed is refused and
    // Default searches.
    if (m_settings.common == CommonChoice::Auto ||
        (m_settings.common == CommonChoice::Default && !inside)) {
        chosen = true;
        bounds = {SearchCommon(points, reference, sourceBounds)};
    } else {
        bounds = {tc};
    }
    return {};
}

// Tries candidates on a coarse grid, then the source's own bounds, then ever finer grids around
// the best so far. Each candidate costs a full solve, hence the thinned samples.
double NasaFitter::SearchCommon(const std::vector<FitPoint>& points, const FitPoint& reference,
                                const std::vector<double>& sourceBounds) const {
    const double tmin = points.front().t, tmax = points.back().t;
    const double width = tmax - tmin;
    const double low = tmin + kSearchMargin * width, high = tmax - kSearchMargin * width;
    const std::size_t stride = std::max<std::size_t>(1, points.size() / kSearchSamples);
    const std::vector<PolynomialFit::Sample> samples = Samples(points, stride);
    // The midpoint is the answer if no candidate can be scored, for instance when no whole kelvin
    // lies between the margins.
    double best = 0.5 * (tmin + tmax), bestScore = INFINITY;
    auto consider = [&](double tc) {
        // Rounding comes before the margin test, so what is compared is the temperature that would
        // be used. On equal scores the earlier candidate stays.
        tc = std::round(tc);
        if (tc <= low || tc >= high) return;
        PolynomialFit fit(kNasa7Exponents, {tmin, tc, tmax}, true);
        const double score = Score(fit, samples, reference);
        if (score < bestScore) {
            bestScore = score;
            best = tc;
        }
    };
    // Steps of 50 K over a usual range, finer over a narrow one, never more than a few hundred;
    // then down to a kelvin (to a millionth of the range over an absurd one). Counted steps: a
    // temperature far above its step would not move when the step is added.
    double step = std::max(1.0, std::min(50.0, std::floor(width / 40.0)));
    if (width / step > kMostCandidates) step = std::ceil(width / kMostCandidates);
    // Starts at a multiple of the step: with a lower margin at 490 K and 50 K steps, the first
    // candidate is 500 K.
    const double first = std::ceil(low / step) * step;
    for (int i = 0; i <= kMostCandidates && first + i * step < high; ++i)
        consider(first + i * step);
    // Tried before refining, so that the finer grids can centre on a source bound that beats the
    // coarse grid.
    for (double bound : sourceBounds) consider(bound);
    const double finest = std::max(1.0, std::floor(width * 1e-6));
    // Each round covers one old step to either side: from 50 K the steps go to 10, 2 and 1 K. The
    // new step is always smaller than the old one, so the loop ends.
    while (step > finest) {
        const double fine = std::max(finest, std::floor(step / 5.0));
        // Copied because consider may move best while the loop below is still running.
        const double centre = best;
        const int count = static_cast<int>(std::ceil(step / fine));
        for (int i = -count; i <= count; ++i) consider(centre + i * fine);
        step = fine;
    }
    return best;
}

// Fills the field block a reader would otherwise supply and lets the species class build itself
// from it. The returned pointer may be null, which Fit reports as an error.
std::unique_ptr<CSpecie> NasaFitter::MakeRecord(const PolynomialFit& fit,
                                                const FitIdentity& identity, double tref,
                                                double hR) const {
    const std::vector<double>& bounds = fit.Bounds();
    if (m_settings.kind == FitKind::Nasa7) {
        ParsedChemkinBlock block;
        block.name = identity.name;
        block.comment = identity.comment;
        block.phase = identity.phase;
        block.composition = identity.composition;
        block.charge = ChemkinBlockReader::ChargeOf(identity.composition);
        block.tlow = bounds.front();
        block.tcommon = bounds[1];
        block.thigh = bounds.back();
        // A 7-coefficient fit has exactly two intervals, lower then upper. Its five polynomial
        // coefficients take places 0 to 4, followed by the enthalpy and entropy constants.
        double* sets[2] = {block.lower, block.upper};
        for (int k = 0; k < 2; ++k) {
            std::copy(fit.Coefficients(k).begin(), fit.Coefficients(k).end(), sets[k]);
            sets[k][5] = fit.HConstant(k);
            sets[k][6] = fit.SConstant(k);
        }
        return std::unique_ptr<CSpecie>(CChemkinSpecie::FromFields(block));
    }
    ParsedNasaBlock block;
    block.name = identity.name;
    block.comment = identity.comment;
    block.identification = identity.identification;
    // NASA's records know only gas and condensed.
    block.phase = identity.phase == PHASE_GAS ? PHASE_GAS : PHASE_CONDENSED;
    block.composition = identity.composition;
    block.charge = ChemkinBlockReader::ChargeOf(identity.composition);
    // NASA's heat of formation is H(298.15) in its own convention.
    block.heatOfFormation = tref == kStandardTemperature ? hR * kGasConstant * 1e-3 : 0.0;
    block.tmin = bounds.front();
    // An interval stores only its upper bound; it begins where the one before ends, the first at
    // tmin. The seven coefficients fill places 0 to 6 and the constants go to 8 and 9, so place 7
    // is not written here.
    for (int k = 0; k < fit.Intervals(); ++k) {
        NasaIntervalFields& interval = block.intervals[k];
        interval.tmax = bounds[k + 1];
        interval.enthalpyOffset = identity.enthalpyOffset;
        std::copy(fit.Coefficients(k).begin(), fit.Coefficients(k).end(), interval.set);
        interval.set[8] = fit.HConstant(k);
        interval.set[9] = fit.SConstant(k);
    }
    // The number of intervals decides the record's class, and the unique_ptr takes ownership of
    // the new object.
    switch (fit.Intervals()) {
        case 1:
            return std::unique_ptr<CSpecie>(CNASASpecie1::FromFields(block));
        case 2:
            return std::unique_ptr<CSpecie>(CNASASpecie2::FromFields(block));
        case 3:
            return std::unique_ptr<CSpecie>(CNASASpecie3::FromFields(block));
        default:
            return nullptr;
    }
}
