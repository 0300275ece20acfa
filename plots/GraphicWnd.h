#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "plots/ChartHolder.h"

class IGrapher;
class IUserDialogs;
struct ChartDataRecord;

/// @brief The floating tool window that shows one reaction curve at a time.
///
/// It starts hidden, shows itself when a curve arrives, and hides and empties itself when the
/// user closes it. Its caption shows the axis titles and the marker position. The chart's
/// properties file is remembered in the settings and saved when the window goes away.
class CGraphicWnd : public QWidget {
    Q_OBJECT

public:
    explicit CGraphicWnd(QWidget* owner);
    ~CGraphicWnd() override;

    /// @brief Shows @p record, replacing the curves when @p clear; null empties the chart.
    void ShowData(const ChartDataRecord* record, bool clear);
    /// @brief Moves and sizes the window to @p screenRect.
    void Move(const QRect& screenRect);
    /// @brief Moves the window by @p offset, as its owner moved, keeping its place beside it.
    void MoveBy(const QPoint& offset);
    /// @brief Whether the window may be seen now; it shows again when it holds a curve.
    void SetShowAllowed(bool allowed);
    /// @brief The chart, or null when the chart library is missing.
    IGrapher* Chart() const { return m_chart.get(); }
    /// @brief Key of the curve shown last.
    std::int32_t ProfileKey() const { return m_profileKey; }
    bool HasCurve() const { return m_hasCurve; }
    /// @brief The caption without a curve: the one the window had before its first curve.
    QString BaseTitle() const { return m_baseTitle; }
    QString PropertiesFile() const { return m_chart.PropertiesFile(); }
    /// @brief Where "Save picture as..." asks for its file; without it the entry is disabled.
    void SetDialogs(IUserDialogs* dialogs) { m_dialogs = dialogs; }
    /// @brief Asks for a file and saves the chart as a PNG, SVG or PDF picture.
    void SavePicture();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCaption();
    void ReadMarker();

    CChartHolder m_chart;
    IUserDialogs* m_dialogs = nullptr;
    std::int32_t m_profileKey = 0;
    double m_markerX = 300.0;
    double m_markerY = 0.0;
    bool m_hasCurve = false;
    bool m_showAllowed = true;
    QString m_baseTitle;
};
