/*
 * Edits a copy of the document settings. The constructor stores the settings it is given and sets
 * the controls from them; Result starts from the stored copy and replaces the fields that have a
 * control. The dialog writes nothing back itself, so a change takes effect only through what
 * Result returns.
 */
#include "ui/SettingsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CSettingsDlg::CSettingsDlg(const DocumentSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle("Movrane Settings");
    auto* layout = new QVBoxLayout(this);
    auto* log = new QGroupBox("Log", this);
    auto* logLayout = new QVBoxLayout(log);
    m_logMode = new QButtonGroup(this);
    const char* modes[] = {"Disable ", "Normal ", "Debug"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(modes[i], log);
        // The button's id is the stored value, so the order of the captions matters: 0 is Disable,
        // 1 Normal, 2 Debug.
        m_logMode->addButton(button, i);
        logLayout->addWidget(button);
    }
    layout->addWidget(log);
    m_showLog = new QCheckBox("Show debug window after loading", this);
    layout->addWidget(m_showLog);
    m_showMode = new QButtonGroup(this);
    const char* when[] = {"Always", "When error detect"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(when[i], this);
        m_showMode->addButton(button, i);
        layout->addWidget(button);
    }
    auto* plots = new QHBoxLayout;
    m_maxPlotSpecies = new QSpinBox(this);
    m_maxPlotSpecies->setRange(1, 100000);
    // The spin box clamps to its range: a setting of 0 shows as 1, and Result then gives 1.
    m_maxPlotSpecies->setValue(settings.maxPlotSpecies);
    plots->addWidget(new QLabel("Species drawn in each plot, at most:", this));
    plots->addWidget(m_maxPlotSpecies);
    layout->addLayout(plots);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // An id without a button gives null and leaves the group unchecked; checkedId is then -1,
    // which Result turns into 0.
    if (QAbstractButton* b = m_logMode->button(settings.logMode)) b->setChecked(true);
    m_showLog->setChecked(settings.autoShowDebugWindow != 0);
    if (QAbstractButton* b = m_showMode->button(settings.showWindowMode)) b->setChecked(true);
    auto enableModes = [this] {
        for (QAbstractButton* b : m_showMode->buttons()) b->setEnabled(m_showLog->isChecked());
    };
    connect(m_showLog, &QCheckBox::toggled, this, enableModes);
    // Needed once by hand, since the check box was set before the signal was connected.
    enableModes();
}

DocumentSettings CSettingsDlg::Result() const {
    DocumentSettings result = m_settings;
    result.logMode = std::max(0, m_logMode->checkedId());
    result.autoShowDebugWindow = m_showLog->isChecked() ? 1 : 0;
    result.showWindowMode = std::max(0, m_showMode->checkedId());
    result.maxPlotSpecies = m_maxPlotSpecies->value();
    return result;
}
