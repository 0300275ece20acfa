#pragma once

#include <algorithm>
#include <vector>

/// @brief One temperature of a fit's source: Cp/R, H/R (K) and S/R.
struct FitPoint {
    double t = 0.0;
    double cpR = 0.0;
    double hR = 0.0;
    double sR = 0.0;
};

/// @brief The largest difference of a fitted function from its source and where it lies.
struct FitDeviation {
    /// In the function's unit: J/(mol K) for Cp and S, kJ/mol for H.
    double absolute = 0.0;
    /// Cp: to |Cp|; H: to Cp T (H itself may pass through zero); S: to |S|.
    double relative = 0.0;
    /// The temperature of the largest relative difference, K.
    double at = 0.0;
};

/// @brief How far the fitted functions step at an inner bound, each relative as the database check
/// judges jumps: Cp to |Cp| + 1e-4 (Cp/R), dCp/dT times T to the same, H/RT to Cp/R, S/R to
/// |S/R| + Cp/R.
struct FitJump {
    double t = 0.0;
    double cp = 0.0;
    double slope = 0.0;
    double h = 0.0;
    double s = 0.0;

    double Largest() const { return std::max({cp, slope, h, s}); }
};

/// @brief What a fit achieved, always reported beside the record it made.
struct FitQuality {
    double tmin = 0.0;
    double tmax = 0.0;
    /// The inner bounds of the record (the common temperature of a NASA-7 record).
    std::vector<double> bounds;
    /// The fit chose the common temperature itself.
    bool commonChosen = false;
    /// The temperature at which H and S equal the source's, K.
    double tref = 0.0;
    /// The number of temperatures compared.
    int points = 0;
    FitDeviation cp;
    FitDeviation h;
    FitDeviation s;
    std::vector<FitJump> jumps;
    double threshold = 0.005;

    /// @brief True when Cp keeps within the threshold over the whole range.
    bool Meets() const { return cp.relative <= threshold; }
    /// @brief The largest relative jump of any function at any inner bound.
    double LargestJump() const {
        double largest = 0.0;
        for (const FitJump& jump : jumps) largest = std::max(largest, jump.Largest());
        return largest;
    }
};
