#pragma once

#include <vector>

#include "app/FitQuality.h"

class CSpecie;

/// @brief Measures a fitted record against its source and at its own inner bounds, through the
/// record's own evaluation.
class FitMeasure {
public:
    /// @brief The largest deviations of Cp, H and S of @p record from @p points into @p quality.
    static void Deviations(const CSpecie& record, const std::vector<FitPoint>& points,
                           FitQuality& quality);
    /// @brief The steps of Cp, dCp/dT, H and S at every inner bound of a NASA-7 (two-interval
    /// Chemkin) or NASA-9 record; none for other records.
    static std::vector<FitJump> Jumps(const CSpecie& record);
};
