#pragma once

#include <vector>

/// @brief The polynomial layout a fit makes.
enum class FitKind {
    /// Two intervals of seven coefficients meeting at a common temperature (Chemkin-II).
    Nasa7,
    /// One to three intervals of nine numbers at given bounds (NASA's thermo.inp layout).
    Nasa9,
};

/// @brief How the common temperature of a NASA-7 fit is chosen.
enum class CommonChoice {
    /// 1000 K when it lies inside the range, else chosen as by Auto.
    Default,
    /// The given temperature; a fit whose range does not hold it is refused.
    Fixed,
    /// The whole kelvin, away from the ends of the range, that gives the smallest largest
    /// relative deviation of Cp.
    Auto,
};

/// @brief What a fit of NASA polynomials is asked for.
struct FitSettings {
    FitKind kind = FitKind::Nasa7;
    /// The range of the fit, K; without it, the source's own range.
    bool rangeGiven = false;
    double tmin = 0.0;
    double tmax = 0.0;
    CommonChoice common = CommonChoice::Default;
    /// The common temperature of a NASA-7 fit, K (Fixed, and the first choice of Default).
    double tcommon = 1000.0;
    /// The inner bounds of a NASA-9 fit, rising, K; none gives one interval.
    std::vector<double> nasa9Bounds;
    /// The largest relative deviation of Cp a fit may show and still be good.
    double threshold = 0.005;
    /// Reweight the least squares until the largest relative deviation of Cp is near its
    /// smallest (slower), rather than fit Cp by plain least squares.
    bool minimax = false;
    /// The step at which a record is sampled, K.
    double step = 1.0;
};
