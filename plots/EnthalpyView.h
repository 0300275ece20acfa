#pragma once

#include "plots/GraphView.h"

/// @brief Enthalpy of the selected species, kJ/mol, against temperature.
class CEnthalpyView : public CGraphView {
    Q_OBJECT

public:
    explicit CEnthalpyView(CMorvaneDoc& document, QWidget* parent = nullptr);

protected:
    double Value(const CSpecie& species, double t) const override;
    void ApplySettings(IGrapher& chart) override;
};
