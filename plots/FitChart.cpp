/*
 * Samples the heat capacity of two records at the same temperatures and draws them over each
 * other. The constructor sets the fixed labels; ShowCurves replaces both curves and the title with
 * redraw off, and empties the chart when a record is null or the range is not positive.
 */
#include "plots/FitChart.h"

#include <QPainter>

#include <vector>

#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"
#include "species/Specie.h"
#include "species/Units.h"

CFitChart::CFitChart(QWidget* parent) : QWidget(parent), m_chart(*this) {
    setObjectName("fitChart");
    setMinimumSize(320, 240);
    if (!m_chart) return;
    m_chart->EnableItem(GI_BORDER, 0);
    m_chart->EnableItem(GI_LEGEND, 1);
    m_chart->EnableItem(GI_TITLE, 1);
    m_chart->SetString(GI_XLABEL, "Temperature, K");
    m_chart->SetString(GI_YLABEL, "Heat capacity, J/(mol\xB7K)");
    m_chart->SetString(GI_TITLE, "");
}

CFitChart::~CFitChart() = default;

void CFitChart::ShowCurves(const CSpecie* source, const CSpecie* fitted, double tmin, double tmax,
                           std::uint32_t colour) {
    m_curves = 0;
    if (!m_chart) return;
    m_chart->SetRedraw(0);
    m_chart->DeleteProfile(0);
    if (source && fitted && tmin < tmax) {
        std::vector<double> t(kPoints), cp(kPoints);
        // Dividing by kPoints - 1 puts the first point on tmin and the last on tmax: from 200 to
        // 998 K the 400 points lie 798 / 399 = 2 K apart.
        for (int i = 0; i < kPoints; ++i) t[i] = tmin + (tmax - tmin) * i / (kPoints - 1);
        m_chart->SetString(GI_TITLE, source->GetName().c_str());
        const struct {
            const CSpecie* record;
            const char* name;
            int type;
        } curves[] = {{source, "source", LT_SOLID}, {fitted, "fit", LT_DASH}};
        for (const auto& curve : curves) {
            // The buffer cp is filled anew for the second record, while t serves both.
            for (int i = 0; i < kPoints; ++i) cp[i] = PerMoleKelvin(curve.record->GetCpR(t[i]));
            std::int32_t key = 0;
            if (m_chart->AddProfile(curve.name, colour, &key) != S_OK) continue;
            m_chart->SetProfileTemplate(key, 2, colour, curve.type, nullptr);
            m_chart->SetData(key, t.data(), cp.data(), kPoints);
            ++m_curves;
        }
    } else {
        m_chart->SetString(GI_TITLE, "");
    }
    m_chart->SetRedraw(1);
    update();
}

void CFitChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CCurvexLibrary::PaintMissing(*this, painter);
}
