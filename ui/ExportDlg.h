#pragma once

#include <QDialog>

#include "app/ExportSettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

/// @brief The data export's settings: kind, range, temperatures, target and columns.
class CExportDlg : public QDialog {
    Q_OBJECT

public:
    CExportDlg(const ExportSettings& settings, QWidget* parent = nullptr);
    /// @brief The settings as the dialog shows them.
    ExportSettings Result() const;

private:
    ExportSettings m_settings;
    QComboBox* m_kind;
    QComboBox* m_range;
    QDoubleSpinBox* m_from;
    QDoubleSpinBox* m_to;
    QDoubleSpinBox* m_step;
    QLineEdit* m_target;
    QLineEdit* m_extension;
    QCheckBox* m_heatCapacity;
    QCheckBox* m_entropy;
    QCheckBox* m_enthalpy;
    QCheckBox* m_difference;
};
