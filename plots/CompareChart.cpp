/*
 * Draws named curves as profiles of one chart. The constructor sets the chart's looks once;
 * SetCurves then deletes the profiles of the previous call and adds the new ones with redraw
 * switched off, so the chart repaints once at the end. Without a chart these calls change nothing
 * in it and paintEvent shows a note instead.
 */
#include "plots/CompareChart.h"

#include <QPainter>

#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"

CCompareChart::CCompareChart(const QString& title, const QString& yTitle, QWidget* parent)
    : QWidget(parent), m_chart(*this) {
    setMinimumSize(220, 180);
    if (!m_chart) return;
    m_chart->EnableItem(GI_BORDER, 0);
    m_chart->EnableItem(GI_TITLE, 1);
    m_chart->EnableItem(GI_LEGEND, 0);
    m_chart->SetString(GI_XLABEL, "T, K");
    m_chart->SetString(GI_YLABEL, yTitle.toLatin1().constData());
    m_chart->SetString(GI_YFORMAT, "%g");
    m_chart->SetSelectionMode(SM_FLASH, nullptr);
    SetTitle(title);
}

CCompareChart::~CCompareChart() = default;

void CCompareChart::SetTitle(const QString& title) {
    if (m_chart) m_chart->SetString(GI_TITLE, title.toLatin1().constData());
}

void CCompareChart::SetCurves(const std::vector<Curve>& curves) {
    m_curves = 0;
    if (!m_chart) return;
    m_chart->SetRedraw(0);
    m_chart->DeleteProfile(0);
    for (const Curve& curve : curves) {
        // The shorter of the two vectors sets the length, so SetData stays inside both: 5 x values
        // with 3 y values give 3 points.
        const int count = static_cast<int>(std::min(curve.x.size(), curve.y.size()));
        if (count == 0) continue;
        std::int32_t key = 0;
        if (m_chart->AddProfile(curve.name.c_str(), curve.colour, &key) != S_OK) continue;
        m_chart->SetProfileTemplate(key, 2, curve.colour, curve.lineType, nullptr);
        m_chart->SetData(key, curve.x.data(), curve.y.data(), count);
        ++m_curves;
    }
    m_chart->SetRedraw(1);
    update();
}

void CCompareChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CCurvexLibrary::PaintMissing(*this, painter);
}
