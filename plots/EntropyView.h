#pragma once

#include "plots/GraphView.h"

/// @brief Entropy of the selected species, J/(mol K), against temperature.
class CEntropyView : public CGraphView {
    Q_OBJECT

public:
    explicit CEntropyView(CMorvaneDoc& document, QWidget* parent = nullptr);

protected:
    double Value(const CSpecie& species, double t) const override;
    void ApplySettings(IGrapher& chart) override;
};
