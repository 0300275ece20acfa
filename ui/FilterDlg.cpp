/*
 * Edits a private copy of a species filter. The constructor loads the controls from the copy, and
 * accept writes them back, so until OK the changes live only in the widgets. The condition table
 * is the working store for the element conditions: OnAdd and OnRemove change its rows, and accept
 * rebuilds the list from the cell texts. Both OnAdd and accept first go through ReadCount, which
 * reports a bad count and makes them stop.
 */
#include "ui/FilterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "plots/IUserDialogs.h"
#include "species/ElementTable.h"
#include "ui/Pictures.h"

namespace {

// These texts are data as well as labels: a row keeps its relation only as the cell text, and
// accept compares it with kEqual to get the relation back.
const char kEqual[] = "Equal";
const char kEqualOrGreater[] = "Equal or Greater";
constexpr int kChargeOffset = 5;

QIcon ThemeIcon(const char* name, const QIcon& fallback) {
    return QIcon::fromTheme(name, fallback);
}

QComboBox* DropDown(const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

}  // namespace

CFilterDlg::CFilterDlg(const SpeciesFilter& filter, IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_filter(filter), m_dialogs(dialogs) {
    EnsurePictures();
    setWindowTitle("Filter Options");

    auto* charge = new QGroupBox("Charge", this);
    m_chargeOn = new QCheckBox("Enable", charge);
    // The index is stored as chargeRelation, so the order of the entries is part of the filter's
    // meaning: 0 Less, 1 Equal, 2 Not equal, 3 Greater.
    m_chargeRelation = DropDown({"Less", "Equal", "Not equal", "Greater"}, charge);
    m_chargeValue =
        DropDown({"-5", "-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"}, charge);
    auto* chargeRow = new QHBoxLayout(charge);
    chargeRow->addWidget(m_chargeOn);
    chargeRow->addWidget(m_chargeRelation);
    chargeRow->addWidget(m_chargeValue);
    chargeRow->addStretch();

    auto* phase = new QGroupBox("Phase", this);
    m_phaseOn = new QCheckBox("Enable", phase);
    // Stored by index as phaseValue, from 0 for Gas to 5 for Other; a new entry in the middle
    // would shift the later ones.
    m_phase = DropDown({"Gas", "Liquid", "Solid", "Condensed (liquid & solid)", "Surface",
                        "Other (letters without a phase)"},
                       phase);
    auto* phaseRow = new QHBoxLayout(phase);
    phaseRow->addWidget(m_phaseOn);
    phaseRow->addWidget(m_phase);
    phaseRow->addStretch();

    auto* composition = new QGroupBox("Composition", this);
    m_compositionOn = new QCheckBox("Enable", composition);
    m_exactMatch = new QCheckBox("Exact match", composition);
    m_onlyIncluded = new QCheckBox("Only included elements space", composition);
    QStringList symbols;
    ElementTable::Instance().ForEach(
        [&symbols](const Element& e) { symbols << QString::fromStdString(e.symbol); });
    // The list is shown sorted, whatever the table's order.
    std::sort(symbols.begin(), symbols.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    m_element = DropDown(symbols, composition);
    m_relation = DropDown({kEqual, kEqualOrGreater}, composition);
    m_count = new QLineEdit(composition);
    // Digits only from the keyboard; what arrives otherwise is checked on Add and OK.
    m_count->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_count));
    m_count->setMaximumWidth(m_count->fontMetrics().horizontalAdvance("0000") + 16);
    m_conditions = new QTableWidget(0, 3, composition);
    m_conditions->setHorizontalHeaderLabels({"Element", "Condition", "Count"});
    m_conditions->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_conditions->horizontalHeader()->setSectionsClickable(false);
    m_conditions->horizontalHeader()->setHighlightSections(false);
    m_conditions->verticalHeader()->hide();
    m_conditions->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_conditions->setSelectionMode(QAbstractItemView::SingleSelection);
    m_conditions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_conditions->setWordWrap(false);
    m_add =
        new QPushButton(ThemeIcon("list-add", QIcon(":/icons/list-add.svg")), "Add", composition);
    m_remove = new QPushButton(ThemeIcon("list-remove", QIcon(":/icons/list-remove.svg")), "Remove",
                               composition);
    // Push buttons in a dialog are auto-default: with the focus on one of these, Enter would press
    // it instead of OK.
    for (QPushButton* button : {m_add, m_remove}) button->setAutoDefault(false);

    auto* grid = new QGridLayout(composition);
    grid->addWidget(m_compositionOn, 0, 0);
    grid->addWidget(m_exactMatch, 0, 1, 1, 3);
    grid->addWidget(m_onlyIncluded, 1, 1, 1, 3);
    grid->addWidget(m_element, 2, 0);
    grid->addWidget(m_relation, 2, 1, 1, 2);
    grid->addWidget(m_count, 2, 3);
    grid->addWidget(m_conditions, 3, 0, 2, 4);
    grid->addWidget(m_add, 3, 4, Qt::AlignTop);
    grid->addWidget(m_remove, 4, 4, Qt::AlignTop);
    grid->setRowStretch(4, 1);

    m_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    m_cancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(charge);
    layout->addWidget(phase);
    layout->addWidget(composition, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &CFilterDlg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CFilterDlg::OnRemove);
    connect(m_ok, &QPushButton::clicked, this, &CFilterDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFilterDlg::reject);

    // A condition without an element has no symbol to show and gets no row. As accept rebuilds the
    // list from the rows, such a condition is gone after OK.
    for (const ElementCondition& condition : m_filter.elementConditions)
        if (condition.element)
            AppendRow(QString::fromStdString(condition.element->symbol),
                      condition.relation == ELEMENT_EQUAL ? kEqual : kEqualOrGreater,
                      condition.count);
    // The grid is drawn only while there are rows; OnAdd and OnRemove keep to the same rule.
    m_conditions->setShowGrid(m_conditions->rowCount() > 0);

    m_chargeOn->setChecked(m_filter.chargeOn);
    m_chargeRelation->setCurrentIndex(m_filter.chargeRelation);
    // The list starts at -5, so the offset turns a charge into an index: +2 becomes 7. A charge
    // beyond the list is shown as its nearest end, -7 as -5, and OK then stores that shown value.
    m_chargeValue->setCurrentIndex(
        std::clamp(m_filter.chargeValue + kChargeOffset, 0, m_chargeValue->count() - 1));
    m_phaseOn->setChecked(m_filter.phaseOn);
    m_phase->setCurrentIndex(m_filter.phaseValue);
    m_compositionOn->setChecked(m_filter.compositionOn);
    m_exactMatch->setChecked(m_filter.exactMatch);
    m_onlyIncluded->setChecked(m_filter.onlyIncludedElements);
    m_element->setCurrentIndex(0);
    m_relation->setCurrentIndex(m_relation->findText(kEqual));
    // OK reads this field even when nothing is added, so it starts with a valid count.
    m_count->setText("1");
}

// Does not look for duplicates; OnAdd does that before calling. The table takes ownership of the
// three items.
void CFilterDlg::AppendRow(const QString& symbol, const QString& relation, int count) {
    const int row = m_conditions->rowCount();
    m_conditions->insertRow(row);
    auto* element = new QTableWidgetItem(symbol);
    element->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* condition = new QTableWidgetItem(relation);
    condition->setTextAlignment(Qt::AlignCenter);
    auto* number = new QTableWidgetItem(QString::number(count));
    number->setTextAlignment(Qt::AlignCenter);
    m_conditions->setItem(row, 0, element);
    m_conditions->setItem(row, 1, condition);
    m_conditions->setItem(row, 2, number);
}

// Writes to count only on success. An empty text or one too large for an int, such as 99999999999,
// fails the conversion and gets the plain message; 25 converts but gets the one with the limits.
bool CFilterDlg::ReadCount(int* count) {
    bool number = false;
    const int value = m_count->text().trimmed().toInt(&number);
    if (number && value >= SpeciesFilter::kMinCount && value <= SpeciesFilter::kMaxCount) {
        *count = value;
        return true;
    }
    m_dialogs.Message(this, "Morvane",
                      number ? QString("Please enter an integer between %1 and %2.")
                                   .arg(SpeciesFilter::kMinCount)
                                   .arg(SpeciesFilter::kMaxCount)
                             : QString("Please enter an integer."),
                      IUserDialogs::Warning);
    m_count->setFocus();
    m_count->selectAll();
    return false;
}

void CFilterDlg::OnAdd() {
    int count = 0;
    if (!ReadCount(&count)) return;
    const QString symbol = m_element->currentText();
    // One condition per element: a second one for the same symbol is dropped silently, even with
    // another relation or count. To change a condition, remove its row and add it again.
    for (int row = 0; row < m_conditions->rowCount(); ++row)
        if (m_conditions->item(row, 0)->text() == symbol) return;
    AppendRow(symbol, m_relation->currentText(), count);
    m_conditions->setShowGrid(true);
}

void CFilterDlg::OnRemove() {
    const QList<QTableWidgetSelectionRange> ranges = m_conditions->selectedRanges();
    if (ranges.isEmpty()) return;
    // Single selection of whole rows means that the first range is the selected row.
    const int row = ranges.first().topRow();
    m_conditions->removeRow(row);
    if (m_conditions->rowCount() == 0) {
        m_conditions->setShowGrid(false);
        return;
    }
    // With the first row gone, its successor (now first) takes the selection.
    const int next = std::max(0, row - 1);
    // The row above takes over: removing row 3 selects row 2, while removing row 0 selects the new
    // row 0. Repeated clicks on Remove can thus empty the table without a new selection.
    m_conditions->selectRow(next);
    m_conditions->setCurrentCell(next, 0);
    m_conditions->setFocus();
}

void CFilterDlg::accept() {
    int count = 0;
    // Checked before the first assignment, so a refused OK leaves the stored filter unchanged
    // rather than half updated. The value itself is not used here: only the rows supply counts.
    if (!ReadCount(&count)) return;
    m_filter.chargeOn = m_chargeOn->isChecked();
    // Reverses the constructor's shift: index 7 is stored as +2.
    m_filter.chargeValue = m_chargeValue->currentIndex() - kChargeOffset;
    m_filter.chargeRelation = m_chargeRelation->currentIndex();
    m_filter.phaseOn = m_phaseOn->isChecked();
    m_filter.phaseValue = m_phase->currentIndex();
    m_filter.compositionOn = m_compositionOn->isChecked();
    m_filter.exactMatch = m_exactMatch->isChecked();
    m_filter.onlyIncludedElements = m_onlyIncluded->isChecked();
    // The list is rebuilt from scratch; without the clear, each OK would append the rows to the
    // conditions already stored.
    m_filter.elementConditions.clear();
    for (int row = 0; row < m_conditions->rowCount(); ++row) {
        ElementCondition condition;
        // The cell holds only the symbol, so the element is looked up again by it.
        condition.element = FindElement(m_conditions->item(row, 0)->text().toStdString());
        condition.relation =
            m_conditions->item(row, 1)->text() == kEqual ? ELEMENT_EQUAL : ELEMENT_EQUAL_OR_GREATER;
        condition.count = m_conditions->item(row, 2)->text().toInt();
        m_filter.elementConditions.push_back(condition);
    }
    QDialog::accept();
}

// Shares the width as a quarter, a half and a quarter, each less one pixel so that the sum stays
// below the viewport and needs no horizontal scroll bar: 400 gives 99, 199 and 99.
void CFilterDlg::LayOutColumns() {
    const int width = m_conditions->viewport()->width();
    m_conditions->setColumnWidth(0, width / 4 - 1);
    m_conditions->setColumnWidth(1, width / 2 - 1);
    m_conditions->setColumnWidth(2, width / 4 - 1);
}

void CFilterDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayOutColumns();
}

// Column widths are fixed pixels and do not follow the table, so they are computed again on each
// resize as well as on show.
void CFilterDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOutColumns();
}
