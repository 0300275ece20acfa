#pragma once

#include <QDialog>

#include "app/DocumentSettings.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;

/// @brief "Movrane Settings": log level and whether the log comes forward after a load.
class CSettingsDlg : public QDialog {
    Q_OBJECT

public:
    CSettingsDlg(const DocumentSettings& settings, QWidget* parent = nullptr);
    /// @brief The settings as the dialog shows them.
    DocumentSettings Result() const;

private:
    DocumentSettings m_settings;
    QButtonGroup* m_logMode;
    QCheckBox* m_showLog;
    QButtonGroup* m_showMode;
    QSpinBox* m_maxPlotSpecies;
};
