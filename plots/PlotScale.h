#pragma once

#include <string>

/// @brief Axis arithmetic of the plot views: the number formats that keep neighbouring labels
/// apart. The ranges are the chart library's own (CCurvexLibrary::RoundRange).
class CPlotScale {
public:
    /// @brief A range with its ends.
    struct Range {
        double minimum = 0;
        double maximum = 1;
    };

    /// @brief A printf format for the @p parts + 1 labels that divide @p minimum to @p maximum
    /// into equal parts, with as few digits as keep every two neighbouring labels different.
    static std::string FormatForSpan(double minimum, double maximum, int parts);
};
