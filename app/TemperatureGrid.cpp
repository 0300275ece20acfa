#include "app/TemperatureGrid.h"

#include <cmath>

#include "species/NumberText.h"

namespace {

bool Refuse(const std::string& reason, std::string* error) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::string TemperatureGrid::Check(double from, double to, double step) {
    // Written so that NaN fails every test: a NaN bound must not reach the walk.
    if (!(from > 0)) return "From must be greater than 0 K";
    if (!(step > 0)) return "Step must be greater than 0 K";
    if (!std::isfinite(from) || !std::isfinite(step)) return "From and Step must be finite";
    if (!(from <= to)) return "";
    // (to - from) / step may be infinite for an infinite To, which is refused as too many.
    const double span = (to - from) / step;
    if (!(span < static_cast<double>(kMaxPoints)))
        return "Step " + FormatGeneral(step) + " K is too small for the range: more than " +
               std::to_string(kMaxPoints) + " temperatures";
    return "";
}

bool TemperatureGrid::Build(double from, double to, double step, bool descending,
                            std::vector<double>& points, std::string* error) {
    if (std::string reason = Check(from, to, step); !reason.empty()) return Refuse(reason, error);
    std::vector<double> walk;
    if (from <= to) walk.reserve(static_cast<std::size_t>((to - from) / step) + 2);
    const double stepSigned = descending ? -step : step;
    for (double t = descending ? to : from; descending ? t >= from : t <= to; t += stepSigned) {
        // Far from zero the step can vanish in rounding; the walk would then never end.
        if (!walk.empty() && t == walk.back())
            return Refuse("Step " + FormatGeneral(step) + " K is too small to advance beyond " +
                              FormatGeneral(t) + " K",
                          error);
        if (walk.size() >= kMaxPoints)
            return Refuse("more than " + std::to_string(kMaxPoints) + " temperatures", error);
        walk.push_back(t);
    }
    points = std::move(walk);
    return true;
}
