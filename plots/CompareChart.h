#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "plots/ChartHolder.h"

class IGrapher;

/// @brief One chart of the value comparison: the curves of compared records overlaid, or their
/// deviations.
///
/// Curves of one pair share a colour; the reference database's record is drawn solid and each
/// other database's dashed in a pattern of its own. The chart keeps no properties file: its looks
/// are set here every time.
class CCompareChart : public QWidget {
    Q_OBJECT

public:
    struct Curve {
        std::string name;
        std::uint32_t colour = 0;  // 0x00BBGGRR
        /// A line type of the chart library (solid, dash, dot, ...).
        int lineType = 1;
        std::vector<double> x;
        std::vector<double> y;
    };

    CCompareChart(const QString& title, const QString& yTitle, QWidget* parent = nullptr);
    ~CCompareChart() override;

    /// @brief The chart, or null when the chart library is missing.
    IGrapher* Chart() const { return m_chart.get(); }
    /// @brief Replaces the curves by @p curves.
    void SetCurves(const std::vector<Curve>& curves);
    void SetTitle(const QString& title);
    /// @brief How many curves it holds.
    int CurveCount() const { return m_curves; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CChartHolder m_chart;
    int m_curves = 0;
};
