#pragma once

#include "plots/GraphView.h"

/// @brief Heat capacity of the selected species, J/(mol K), against temperature.
class CHeatCapacityView : public CGraphView {
    Q_OBJECT

public:
    explicit CHeatCapacityView(CMorvaneDoc& document, QWidget* parent = nullptr);

protected:
    double Value(const CSpecie& species, double t) const override;
    void ApplySettings(IGrapher& chart) override;
};
