/*
 * Lets the user fit NASA-7 records to a set of species and judge the quality. ShowFor copies the
 * selected species, and the constructor builds the controls and runs a first fit. Fit reads the
 * controls through Settings, stores one result per source and rebuilds the table from them.
 * m_sources, m_results and the table rows share one index: ShowRow uses it to find the two curves,
 * and OpenAsNewDocument to give each fitted record its colour. Sorting the table or dropping a
 * failed result would break that pairing.
 */
#include "ui/RefitDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "plots/FitChart.h"
#include "species/Specie.h"
#include "ui/ChildFrame.h"

namespace {

QDoubleSpinBox* SpinBox(const char* name, double low, double high, double value, int decimals,
                        const QString& suffix, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    // Comes before setValue, which rounds to the decimals in force: with the default of two, a
    // value of 0.125 would lose its last digit.
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

// The digits are significant ones, and large values turn to exponent form: 1234.5 gives "1.23e+03"
// with three digits but "1234.5" with six, so temperatures ask for six.
QString Number(double value, int digits = 3) {
    return QString::number(value, 'g', digits);
}

}  // namespace

CRefitDlg::CRefitDlg(std::vector<Source> sources, OpenNew openNew, QWidget* parent)
    : QDialog(parent, Qt::Window), m_sources(std::move(sources)), m_openNew(std::move(openNew)) {
    setObjectName("refitNasa7");
    // Closing the dialog destroys it, so the pointer ShowFor returns must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Refit as NASA-7");

    m_ownRange = new QCheckBox("Each species over its own range", this);
    m_ownRange->setObjectName("ownRange");
    m_ownRange->setChecked(true);
    m_tmin = SpinBox("tmin", 1.0, 1e5, 200.0, 2, " K", this);
    m_tmax = SpinBox("tmax", 1.0, 1e5, 6000.0, 2, " K", this);
    // The two radio buttons have the same parent and so exclude each other without a button group;
    // reading m_fixed alone is enough.
    m_fixed = new QRadioButton("Fixed", this);
    m_fixed->setObjectName("fixedTmid");
    m_fixed->setChecked(true);
    m_auto = new QRadioButton("Chosen by the fit", this);
    m_auto->setObjectName("autoTmid");
    m_tmid = SpinBox("tmid", 1.0, 1e5, 1000.0, 2, " K", this);
    m_threshold = SpinBox("threshold", 0.001, 100.0, 0.5, 3, " %", this);
    m_minimax = new QCheckBox("Smallest largest deviation (slower)", this);
    m_minimax->setObjectName("minimax");
    m_fit = new QPushButton("Fit", this);
    m_fit->setObjectName("fit");
    m_newDocument = new QPushButton("Open as new document", this);
    m_newDocument->setObjectName("newDocument");
    m_newDocument->setEnabled(false);

    auto* range = new QHBoxLayout;
    range->addWidget(m_tmin);
    range->addWidget(new QLabel("to", this));
    range->addWidget(m_tmax);
    range->addWidget(m_ownRange);
    auto* common = new QHBoxLayout;
    common->addWidget(m_fixed);
    common->addWidget(m_tmid);
    common->addWidget(m_auto);
    common->addStretch();
    auto* form = new QFormLayout;
    form->addRow("Range:", range);
    form->addRow("Common temperature:", common);
    auto* quality = new QHBoxLayout;
    quality->addWidget(m_threshold);
    quality->addWidget(m_minimax);
    form->addRow("Largest deviation of Cp:", quality);

    m_summary = new QLabel(this);
    m_summary->setObjectName("summary");
    m_table = new QTableWidget(0, kColumns, this);
    m_table->setHorizontalHeaderLabels({"Species", "Range, K", "Tmid, K", "Cp, %", "Cp, J/(mol K)",
                                        "at, K", "H, %", "H, kJ/mol", "at, K", "S, %",
                                        "S, J/(mol K)", "at, K", "Jump", "Verdict"});
    m_table->horizontalHeaderItem(6)->setToolTip("Relative to Cp T");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_chart = new CFitChart(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_table);
    split->addWidget(m_chart);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Buttons with ActionRole emit neither accepted nor rejected, so the dialog stays open after a
    // fit or a hand-over.
    buttons->addButton(m_fit, QDialogButtonBox::ActionRole);
    buttons->addButton(m_newDocument, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(900, 640);

    // The range fields are open only when the species' own ranges are not used, and the
    // temperature field only when it is fixed.
    auto enable = [this] {
        m_tmin->setEnabled(!m_ownRange->isChecked());
        m_tmax->setEnabled(!m_ownRange->isChecked());
        m_tmid->setEnabled(m_fixed->isChecked());
    };
    connect(m_ownRange, &QCheckBox::toggled, this, enable);
    connect(m_fixed, &QRadioButton::toggled, this, enable);
    // The toggled signals report changes only, so the initial state is applied by hand.
    enable();
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(m_fit, &QPushButton::clicked, this, &CRefitDlg::Fit);
    connect(m_newDocument, &QPushButton::clicked, this, &CRefitDlg::OpenAsNewDocument);
    // The lambda takes just the first of the signal's arguments, the new row, which is -1 when no
    // cell is current.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
    // Comes last because it reads the controls and fills the table, label and chart made above.
    Fit();
}

CRefitDlg::~CRefitDlg() = default;

CRefitDlg* CRefitDlg::ShowFor(CChildFrame& child, OpenNew openNew) {
    std::vector<const SpeciesEntry*> entries = child.Document().GetSelection().Entries();
    // Sorted by ordinal, so that the rows do not depend on the order in which the selection lists
    // its entries.
    std::sort(entries.begin(), entries.end(),
              [](const SpeciesEntry* a, const SpeciesEntry* b) { return a->ordinal < b->ordinal; });
    std::vector<Source> sources;
    for (const SpeciesEntry* entry : entries)
        sources.push_back({std::shared_ptr<const CSpecie>(entry->species->Clone()), entry->colour});
    // The child window is the parent, so the dialog is destroyed with it at the latest.
    auto* dialog = new CRefitDlg(std::move(sources), std::move(openNew), &child);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

FitSettings CRefitDlg::Settings() const {
    FitSettings settings;
    settings.rangeGiven = !m_ownRange->isChecked();
    // The temperatures are filled in even while their fields are disabled; rangeGiven and common
    // carry the user's choice.
    settings.tmin = m_tmin->value();
    settings.tmax = m_tmax->value();
    settings.common = m_fixed->isChecked() ? CommonChoice::Fixed : CommonChoice::Auto;
    settings.tcommon = m_tmid->value();
    // The field shows per cent and the settings hold a fraction: 0.5 % becomes 0.005.
    settings.threshold = m_threshold->value() / 100.0;
    settings.minimax = m_minimax->isChecked();
    return settings;
}

void CRefitDlg::Fit() {
    const NasaFitter fitter(Settings());
    m_results.clear();
    m_results.reserve(m_sources.size());
    // A choice of the common temperature takes a moment per species.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A failed fit is stored as well, which keeps the results in step with the sources.
    for (const Source& source : m_sources) m_results.push_back(fitter.Refit(*source.record));
    QGuiApplication::restoreOverrideCursor();

    m_table->setRowCount(static_cast<int>(m_results.size()));
    int fitted = 0, meeting = 0;
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        const FitResult& result = m_results[i];
        const FitQuality& q = result.quality;
        const int row = static_cast<int>(i);
        QStringList cells(kColumns);
        cells[0] = QString::fromLatin1(m_sources[i].record->GetName().c_str());
        // A result without a record is a failed fit: its row shows only the name and the error.
        if (result.record) {
            ++fitted;
            // Meets() adds 1 or 0, so meeting can never exceed fitted.
            meeting += q.Meets();
            cells[1] = Number(q.tmin, 6) + "-" + Number(q.tmax, 6);
            // The first bound is shown as the common temperature; a fit without bounds leaves the
            // cell empty.
            cells[2] = q.bounds.empty() ? QString() : Number(q.bounds[0], 6);
            if (q.commonChosen) cells[2] += " (chosen)";
            int column = 3;
            // Fills columns 3 to 11, three for each quantity in the order of the headers: a
            // relative deviation of 0.0123 is shown as 1.23 %, followed by the absolute one and
            // its temperature.
            for (const FitDeviation* d : {&q.cp, &q.h, &q.s}) {
                cells[column++] = Number(d->relative * 100.0);
                cells[column++] = Number(d->absolute);
                cells[column++] = Number(d->at, 6);
            }
            cells[12] = Number(q.LargestJump(), 2);
            cells[13] = q.Meets() ? "ok" : "misses " + Number(q.threshold * 100.0) + " %";
        } else {
            cells[13] = "not fitted: " + QString::fromLatin1(result.error.c_str());
        }
        // The table owns the new items and deletes those they replace. They must be in place
        // before the icon is set below, as item() gives null for a cell without one.
        for (int column = 0; column < kColumns; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        if (result.record && !q.Meets())
            m_table->item(row, 13)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    m_table->resizeColumnsToContents();
    m_summary->setText(QString("%1 of %2 species fitted, %3 within %4 % in Cp.")
                           .arg(fitted)
                           .arg(m_results.size())
                           .arg(meeting)
                           .arg(Number(m_threshold->value())));
    m_newDocument->setEnabled(fitted > 0);
    if (m_table->rowCount() > 0) m_table->setCurrentCell(0, 0);
    // Called directly because setCurrentCell emits nothing when the first cell is already current,
    // as it can be on a second fit; the old curves would stay. An empty table gives row -1, which
    // clears the chart.
    ShowRow(m_table->currentRow());
}

void CRefitDlg::ShowRow(int row) {
    // The range check must come first: row can be -1, and the vector does not check its index.
    if (row < 0 || row >= static_cast<int>(m_results.size()) || !m_results[row].record) {
        m_chart->ShowCurves(nullptr, nullptr, 0.0, 0.0, 0);
        return;
    }
    const FitQuality& q = m_results[row].quality;
    m_chart->ShowCurves(m_sources[row].record.get(), m_results[row].record.get(), q.tmin, q.tmax,
                        m_sources[row].colour);
}

bool CRefitDlg::OpenAsNewDocument() {
    CSpeciesDBEx records;
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        if (!m_results[i].record) continue;
        SpeciesEntry entry;
        // A clone goes into the entry, so m_results keeps its records for the chart and for
        // another hand-over.
        entry.species.reset(m_results[i].record->Clone());
        entry.colour = m_sources[i].colour;
        records.AddIndependentCopy(entry);
    }
    // Without a callback there is nobody to take the records, which also counts as failure.
    if (records.GetCount() == 0 || !m_openNew) return false;
    // The collection is local to this method, so the callback must copy whatever it keeps.
    m_openNew(records);
    return true;
}
