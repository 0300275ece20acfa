/*
 * Supplies the entropy values and the labels for the plot that the base class draws.
 */
#include "plots/EntropyView.h"

#include "curvex/IGrapher.h"
#include "species/Specie.h"
#include "species/Units.h"

CEntropyView::CEntropyView(CMorvaneDoc& document, QWidget* parent)
    : CGraphView(document, "EntropyView.ini", "EntropyViewPropertiesFile", parent) {
    // Called here because virtual calls made in the base constructor would not reach ApplySettings
    // below.
    InitialUpdate();
}

double CEntropyView::Value(const CSpecie& species, double t) const {
    return PerMoleKelvin(species.GetSR(t));
}

void CEntropyView::ApplySettings(IGrapher& chart) {
    chart.SetString(GI_TITLE, "Entropy, Joul/(mole\xb7K)");
    chart.SetString(GI_XLABEL, "T, K");
    chart.EnableItem(GI_LEGEND, 0);
    chart.EnableItem(GI_YMAJORGRID, 1);
}
