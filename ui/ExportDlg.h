#pragma once

#include <QDialog>

#include "app/ExportSettings.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

/// @brief "Export data": which species, the temperature grid, the columns, the kind of output and
/// its target.
///
/// OK is refused, with a note that says what to change, while the target does not suit the kind:
/// separate files go into an existing folder, the other kinds into a file whose folder exists.
class CExportDlg : public QDialog {
    Q_OBJECT

public:
    CExportDlg(const ExportSettings& settings, QWidget* parent = nullptr);
    /// @brief The settings as the dialog shows them.
    ExportSettings Result() const;
    /// @brief What is wrong with the target for the chosen kind, or empty when it will do.
    QString TargetProblem() const;

    void accept() override;

private:
    void ApplyKind();
    void UpdateExample();
    void Browse();

    ExportSettings m_settings;
    QButtonGroup* m_range;
    QButtonGroup* m_kind;
    QDoubleSpinBox* m_from;
    QDoubleSpinBox* m_to;
    QDoubleSpinBox* m_step;
    QLabel* m_targetLabel;
    QLineEdit* m_target;
    QLabel* m_extensionLabel;
    QLineEdit* m_extension;
    QLabel* m_example;
    QLabel* m_problem;
    QCheckBox* m_enthalpy;
    QCheckBox* m_difference;
    QCheckBox* m_entropy;
    QCheckBox* m_heatCapacity;
};
