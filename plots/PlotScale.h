#pragma once

#include <string>

/// @brief Axis arithmetic of the plot views: the ranges they set on their charts and the number
/// formats that keep neighbouring labels apart.
class CPlotScale {
public:
    /// @brief A range with its ends.
    struct Range {
        double minimum = 0;
        double maximum = 1;
    };

    /// @brief The range a chart's autoscale would make of data from @p low to @p high: equal
    /// ends widened by a thousandth, other ends moved out to whole multiples of the power of ten
    /// near a tenth of the span.
    static Range Rounded(double low, double high);

    /// @brief A printf format for the @p parts + 1 labels that divide @p minimum to @p maximum
    /// into equal parts, with as few digits as keep every two neighbouring labels different.
    static std::string FormatForSpan(double minimum, double maximum, int parts);
};
