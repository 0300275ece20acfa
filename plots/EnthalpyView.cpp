/*
 * Supplies the enthalpy values and the labels for the plot that the base class draws.
 */
#include "plots/EnthalpyView.h"

#include "curvex/IGrapher.h"
#include "species/Specie.h"
#include "species/Units.h"

CEnthalpyView::CEnthalpyView(CMorvaneDoc& document, QWidget* parent)
    : CGraphView(document, "EnthalpyView.ini", "EnthalpyViewPropertiesFile", parent) {
    InitialUpdate();
}

double CEnthalpyView::Value(const CSpecie& species, double t) const {
    return EnthalpyKJ(species.GetHRT(t), t);
}

void CEnthalpyView::ApplySettings(IGrapher& chart) {
    chart.SetString(GI_TITLE, "Enthalpy, kJoul/mole");
    chart.SetString(GI_XLABEL, "T, K");
    // FitAxes runs after these settings and replaces both formats, except on a logarithmic axis.
    chart.SetString(GI_XFORMAT, "%5.1f");
    chart.SetString(GI_YFORMAT, "%5.1f");
}
