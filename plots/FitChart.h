#pragma once

#include <QWidget>

#include "plots/ChartHolder.h"

class CSpecie;

/// @brief A chart of the heat capacity of a fit's source and of the record fitted to it, over
/// the fit's range: the source as a solid line, the fit dashed over it in the same colour.
class CFitChart : public QWidget {
    Q_OBJECT

public:
    /// @brief Points per curve.
    static constexpr int kPoints = 400;

    explicit CFitChart(QWidget* parent = nullptr);
    ~CFitChart() override;

    /// @brief Shows Cp of @p source and @p fitted from @p tmin to @p tmax; null empties the
    /// chart.
    void ShowCurves(const CSpecie* source, const CSpecie* fitted, double tmin, double tmax,
                    std::uint32_t colour);
    /// @brief The curves shown (0 or 2).
    int Curves() const { return m_curves; }
    /// @brief The chart, or null when the chart library is missing.
    IGrapher* Chart() const { return m_chart.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CChartHolder m_chart;
    int m_curves = 0;
};
