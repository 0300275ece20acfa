/*
 * Plots heat capacity by giving the base view its value at a temperature and its fixed titles and
 * grid.
 */
#include "plots/HeatCapacityView.h"

#include "curvex/IGrapher.h"
#include "species/Specie.h"
#include "species/Units.h"

CHeatCapacityView::CHeatCapacityView(CMorvaneDoc& document, QWidget* parent)
    : CGraphView(document, "HeatCapacityProp.ini", "HeatCapacityViewPropertiesFile", parent) {
    // Called here and not in the base constructor, where the virtual ApplySettings would not yet
    // reach this class.
    InitialUpdate();
}

double CHeatCapacityView::Value(const CSpecie& species, double t) const {
    return PerMoleKelvin(species.GetCpR(t));
}

void CHeatCapacityView::ApplySettings(IGrapher& chart) {
    // \xb7 is the middle dot in Latin-1; the escape ends there because K is no hex digit.
    chart.SetString(GI_TITLE, "Heat capacity, Joul/(mole\xb7K)");
    chart.SetString(GI_XLABEL, "T, K");
    chart.EnableItem(GI_LEGEND, 0);
    chart.EnableItem(GI_YMAJORGRID, 1);
}
