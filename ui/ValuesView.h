#pragma once

#include <QTreeWidget>

#include "app/PlotHint.h"

class CMorvaneDoc;

/// @brief The "Exact values" tab: enthalpy, entropy and heat capacity of every selected species
/// at the document's current temperature, one row each, in the order of selection.
class CValuesView : public QTreeWidget {
    Q_OBJECT

public:
    explicit CValuesView(CMorvaneDoc& document, QWidget* parent = nullptr);

private:
    void OnUpdate(const PlotHint& hint);
    void Recompute(double t);
    static void Compute(QTreeWidgetItem& item, double t);

    CMorvaneDoc& m_document;
    // The temperature every row shows; a new row at this temperature leaves the others alone.
    double m_temperature = -1.0;
};
