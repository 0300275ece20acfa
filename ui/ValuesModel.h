#pragma once

#include <QAbstractTableModel>

#include "app/PlotHint.h"

class CMorvaneDoc;

/// @brief The exact values of the document's selected species, one row each in the order of
/// selection: name, enthalpy, entropy, heat capacity and the temperature they are taken at.
///
/// The rows are the selection itself, read when shown; the model only follows its news, so a
/// change costs what the species it concerns cost, whatever the selection's size.
class CValuesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 5;

    explicit CValuesModel(CMorvaneDoc& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    /// @brief The text a cell shows.
    QString Text(int row, int column) const;

private:
    void OnUpdate(const PlotHint& hint);
    void OnAdded(int first, int count);
    void OnRemoved(int first, int count);
    void Restart();
    /// @brief Every row at @p t.
    void ShowAt(double t);

    CMorvaneDoc& m_document;
    // The rows as the views were last told; the selection has changed already when its news come.
    int m_rows = 0;
    // The temperature every row shows; a new row at this temperature leaves the others alone.
    double m_temperature = -1.0;
};
