#pragma once

#include <QTreeView>

class CMorvaneDoc;
class CValuesModel;

/// @brief The "Exact values" tab: enthalpy, entropy and heat capacity of every selected species
/// at the document's current temperature, one row each, in the order of selection.
class CValuesView : public QTreeView {
    Q_OBJECT

public:
    explicit CValuesView(CMorvaneDoc& document, QWidget* parent = nullptr);

    /// @brief The number of rows, one per selected species.
    int RowCount() const;
    /// @brief The text of a cell.
    QString Text(int row, int column) const;

private:
    CValuesModel* m_model;
};
