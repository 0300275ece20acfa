#include "ui/ExportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDoubleSpinBox* Temperature(double value, double minimum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    // A step or a start of 0 K or below is refused here already.
    box->setRange(minimum, 1e6);
    box->setDecimals(2);
    box->setValue(value);
    box->setSuffix(" K");
    return box;
}

}  // namespace

CExportDlg::CExportDlg(const ExportSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle("Data export");
    auto* form = new QFormLayout(this);
    m_kind = new QComboBox(this);
    m_kind->addItems({"Separate files", "Continuous file", "Multi-column file"});
    m_kind->setCurrentIndex(settings.kind);
    form->addRow("Export as:", m_kind);
    m_range = new QComboBox(this);
    m_range->addItems({"All", "Selected", "Filtered"});
    m_range->setCurrentIndex(settings.range);
    form->addRow("Species:", m_range);
    m_from = Temperature(settings.from, 0.01, this);
    m_to = Temperature(settings.to, 0.01, this);
    m_step = Temperature(settings.step, 0.01, this);
    form->addRow("From:", m_from);
    form->addRow("To:", m_to);
    form->addRow("Step:", m_step);
    auto* targetRow = new QHBoxLayout;
    m_target = new QLineEdit(QString::fromStdString(settings.target), this);
    auto* browse = new QPushButton("Browse...", this);
    targetRow->addWidget(m_target);
    targetRow->addWidget(browse);
    form->addRow("Target:", targetRow);
    m_extension = new QLineEdit(QString::fromStdString(settings.extension), this);
    form->addRow("Extension:", m_extension);
    m_heatCapacity = new QCheckBox("Cp", this);
    m_entropy = new QCheckBox("S", this);
    m_enthalpy = new QCheckBox("H", this);
    m_difference = new QCheckBox("H-H298", this);
    m_heatCapacity->setChecked(settings.heatCapacity);
    m_entropy->setChecked(settings.entropy);
    m_enthalpy->setChecked(settings.enthalpy);
    m_difference->setChecked(settings.enthalpyDifference);
    auto* columns = new QHBoxLayout;
    for (QCheckBox* box : {m_heatCapacity, m_entropy, m_enthalpy, m_difference})
        columns->addWidget(box);
    form->addRow("Columns:", columns);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            m_kind->currentIndex() == EXPORT_SEPARATE_FILES
                ? QFileDialog::getExistingDirectory(this, "Export folder", m_target->text())
                : QFileDialog::getSaveFileName(this, "Export file", m_target->text());
        if (!chosen.isEmpty()) m_target->setText(chosen);
    });
}

ExportSettings CExportDlg::Result() const {
    ExportSettings result = m_settings;
    result.kind = m_kind->currentIndex();
    result.range = m_range->currentIndex();
    result.from = m_from->value();
    result.to = m_to->value();
    result.step = m_step->value();
    result.target = m_target->text().toStdString();
    result.extension = m_extension->text().toStdString();
    result.heatCapacity = m_heatCapacity->isChecked();
    result.entropy = m_entropy->isChecked();
    result.enthalpy = m_enthalpy->isChecked();
    result.enthalpyDifference = m_difference->isChecked();
    return result;
}
