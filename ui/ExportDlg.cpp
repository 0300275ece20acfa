/*
 * Turns an ExportSettings value into controls and back again. The constructor fills the controls
 * from the settings it is given and keeps a copy of them; Result lays the controls' present values
 * over that copy. The chosen kind decides how the target is read: ApplyKind switches the labels,
 * Browse picks a folder or a file, and TargetProblem tests the path accordingly. OK passes through
 * accept, which closes the dialog only when TargetProblem returns an empty text.
 */
#include "ui/ExportDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QDoubleSpinBox* Temperature(double value, double minimum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    // A step or a start of 0 K or below is refused here already.
    box->setRange(minimum, 1e6);
    box->setDecimals(2);
    // The value must follow the range: a new spin box ends at 99.99, so a start of 298.15 set
    // first would be cut to 99.99.
    box->setValue(value);
    box->setSuffix(" K");
    return box;
}

// Each button's id is its position in the texts, so checkedId gives the settings value directly.
// The group is handed back through the reference and belongs to the box, which deletes it.
QGroupBox* RadioGroup(const QString& title, const QStringList& texts, QButtonGroup*& group,
                      int checked, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // A value without a button leaves the whole group unchecked; checkedId is then -1, which
    // Result turns into 0.
    if (QAbstractButton* button = group->button(checked)) button->setChecked(true);
    return box;
}

}  // namespace

CExportDlg::CExportDlg(const ExportSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle("Export data");
    auto* layout = new QGridLayout(this);

    // The order of the texts defines the stored range: 0 All, 1 Selected, 2 Filtered. Reordering
    // them would change what existing settings mean.
    layout->addWidget(RadioGroup("Species to export", {"All", "Selected", "Filtered"}, m_range,
                                 settings.range, this),
                      0, 0);

    auto* range = new QGroupBox("Temperature range", this);
    auto* rangeForm = new QFormLayout(range);
    m_from = Temperature(settings.from, 0.01, range);
    m_to = Temperature(settings.to, 0.01, range);
    m_step = Temperature(settings.step, 0.01, range);
    rangeForm->addRow("From", m_from);
    rangeForm->addRow("To", m_to);
    rangeForm->addRow("Step", m_step);
    layout->addWidget(range, 0, 1);

    auto* data = new QGroupBox("Data to export", this);
    auto* dataLayout = new QVBoxLayout(data);
    m_enthalpy = new QCheckBox("Enthalpy (H)", data);
    m_difference = new QCheckBox("Enthalpy as (H - H298)", data);
    m_entropy = new QCheckBox("Entropy (S)", data);
    m_heatCapacity = new QCheckBox("Heat capacity (Cp)", data);
    m_enthalpy->setChecked(settings.enthalpy);
    m_difference->setChecked(settings.enthalpyDifference);
    m_entropy->setChecked(settings.entropy);
    m_heatCapacity->setChecked(settings.heatCapacity);
    for (QCheckBox* box : {m_enthalpy, m_difference, m_entropy, m_heatCapacity})
        dataLayout->addWidget(box);
    layout->addWidget(data, 1, 0);

    // Here too the position is the stored value. ApplyKind, Browse and TargetProblem compare it
    // with EXPORT_SEPARATE_FILES, so the texts and that constant must stay in step.
    layout->addWidget(
        RadioGroup("Export type",
                   {"In separate files", "In continuously file ", "In multi column file"}, m_kind,
                   settings.kind, this),
        1, 1);

    auto* target = new QGridLayout;
    m_targetLabel = new QLabel(this);
    m_target = new QLineEdit(QString::fromStdString(settings.target), this);
    // Wide enough for a path.
    m_target->setMinimumWidth(m_target->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    auto* browse = new QPushButton("Browse...", this);
    target->addWidget(m_targetLabel, 0, 0);
    target->addWidget(m_target, 0, 1);
    target->addWidget(browse, 0, 2);
    m_extensionLabel = new QLabel("Output files extension :", this);
    m_extension = new QLineEdit(QString::fromStdString(settings.extension), this);
    target->addWidget(m_extensionLabel, 1, 0);
    target->addWidget(m_extension, 1, 1);
    m_example = new QLabel(this);
    target->addWidget(m_example, 2, 1);
    layout->addLayout(target, 2, 0, 1, 2);

    m_problem = new QLabel(this);
    m_problem->setObjectName("targetProblem");
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet("color: rgb(128, 0, 0);");
    m_problem->hide();
    layout->addWidget(m_problem, 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, 4, 0, 1, 2);
    // Connected to the override, not to QDialog::accept, so that OK cannot bypass the target
    // check.
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CExportDlg::Browse);
    connect(m_kind, &QButtonGroup::idClicked, this, &CExportDlg::ApplyKind);
    connect(m_extension, &QLineEdit::textChanged, this, &CExportDlg::UpdateExample);
    // A note about the old path would mislead once the text changes; the next OK tests the path
    // afresh.
    connect(m_target, &QLineEdit::textChanged, m_problem, &QWidget::hide);
    // The buttons and the extension were set before the connections existed, and idClicked reports
    // only clicks by the user, so the labels and the example need this first call.
    ApplyKind();
    UpdateExample();
}

// Only labels and visibility change with the kind. The target text stays, so a folder entered for
// separate files is still there after a switch to a single file, and is tested by the new rule on
// OK.
void CExportDlg::ApplyKind() {
    const bool separate = m_kind->checkedId() == EXPORT_SEPARATE_FILES;
    m_targetLabel->setText(separate ? "Target folder:" : "Target file:");
    m_extensionLabel->setVisible(separate);
    m_extension->setVisible(separate);
    m_example->setVisible(separate);
    m_problem->hide();
}

void CExportDlg::UpdateExample() {
    m_example->setText("Example:    SpeciesName." + m_extension->text());
}

void CExportDlg::Browse() {
    // Both dialogs return an empty string on cancel, which leaves the typed target alone. The save
    // dialog asks nothing about an existing file because of DontConfirmOverwrite.
    const QString chosen =
        m_kind->checkedId() == EXPORT_SEPARATE_FILES
            ? QFileDialog::getExistingDirectory(this, "Select target directory", m_target->text())
            : QFileDialog::getSaveFileName(this, "Target file", m_target->text(), QString(),
                                           nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty()) m_target->setText(chosen);
}

// The tests run from the general to the particular, and the first that fails supplies the text.
// Relative paths count from the current directory, so a bare "out.txt" passes there unless it
// names a folder.
QString CExportDlg::TargetProblem() const {
    const QString path = m_target->text().trimmed();
    const QFileInfo info(path);
    if (m_kind->checkedId() == EXPORT_SEPARATE_FILES) {
        if (path.isEmpty()) return "Enter the folder the files go to in \"Target folder:\".";
        if (!info.isDir())
            return QString(
                       "\"%1\" is not a folder. Separate files go into an existing folder: "
                       "choose one in \"Target folder:\".")
                .arg(path);
        return QString();
    }
    if (path.isEmpty()) return "Enter the file to write in \"Target file:\".";
    // For the folder /data the note suggests /data/export.txt. Both values go into one arg call,
    // so a "%2" inside the path itself is not taken for the second placeholder.
    if (info.isDir())
        return QString(
                   "\"%1\" is a folder. This export writes one file: enter a file name in "
                   "\"Target file:\", for example %2.")
            .arg(path, QDir(path).filePath("export.txt"));
    if (!info.absoluteDir().exists())
        return QString(
                   "The folder of \"%1\" does not exist. Choose a file in an existing folder "
                   "in \"Target file:\".")
            .arg(path);
    return QString();
}

void CExportDlg::accept() {
    const QString problem = TargetProblem();
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        m_target->setFocus();
        return;
    }
    QDialog::accept();
}

ExportSettings CExportDlg::Result() const {
    // Starting from the copy carries over settings that have no control here.
    ExportSettings result = m_settings;
    result.kind = std::max(0, m_kind->checkedId());
    result.range = std::max(0, m_range->checkedId());
    result.from = m_from->value();
    result.to = m_to->value();
    result.step = m_step->value();
    // Trimmed as in TargetProblem, so the path returned is the one that was tested.
    result.target = m_target->text().trimmed().toStdString();
    result.extension = m_extension->text().toStdString();
    result.heatCapacity = m_heatCapacity->isChecked();
    result.entropy = m_entropy->isChecked();
    result.enthalpy = m_enthalpy->isChecked();
    result.enthalpyDifference = m_difference->isChecked();
    return result;
}
