/*
 * Runs the database check for one document window and lays the findings out in a table, one row
 * each. Recheck does the work: it refills the table, the summary line and the per-species marks
 * handed to the window's species list. It runs on construction, when ShowFor meets a dialog that
 * is already open, and after a load. m_findings and the table share one order, so a row number is
 * also an index into m_findings, and sorting one without the other would select the wrong species.
 */
#include "ui/CheckDatabaseDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

#include "app/DatabaseCheck.h"
#include "app/MorvaneDoc.h"
#include "ui/ChildFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

// Each byte becomes one character, so bytes above 127 are not read as UTF-8 sequences; the text
// ends at the first null byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

}  // namespace

CCheckDatabaseDlg::CCheckDatabaseDlg(CChildFrame& child)
    : QDialog(&child, Qt::Window), m_child(child) {
    setObjectName("checkDatabase");
    // Closing destroys the dialog, so a pointer from ShowFor must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_summary = new QLabel(this);
    m_table = new QTableWidget(0, kColumns, this);
    m_table->setHorizontalHeaderLabels({"Species", "Severity", "What", "Where", "By how much"});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table);
    resize(860, 420);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { SelectRow(row); });
    connect(&m_child.Document(), &CMorvaneDoc::Update, this, &CCheckDatabaseDlg::OnUpdate);
    Recheck();
}

CCheckDatabaseDlg* CCheckDatabaseDlg::ShowFor(CChildFrame& child) {
    auto* dialog = child.findChild<CCheckDatabaseDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (dialog)
        dialog->Recheck();
    else
        dialog = new CCheckDatabaseDlg(child);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void CCheckDatabaseDlg::OnUpdate(const PlotHint& hint) {
    // Until the species are back, nothing of the old findings may be touched.
    if (hint.code == HINT_CONTENTS_CLEARED) {
        // With the findings gone, SelectRow refuses every row until the next check.
        m_findings.clear();
        m_table->setRowCount(0);
        m_summary->setText("Checking...");
    } else if (hint.code == HINT_LOAD_FINISHED) {
        Recheck();
    }
}

void CCheckDatabaseDlg::Recheck() {
    CMorvaneDoc& document = m_child.Document();
    // A dialog opened during a load stays empty at first; the load-finished hint calls this again.
    if (document.IsLoading()) return;
    m_findings = DatabaseCheck().Run(document.GetDatabase());
    setWindowTitle("Check database - " + QString::fromStdString(document.GetTitle()));
    m_table->setRowCount(static_cast<int>(m_findings.size()));
    std::map<const CSpecie*, QString> marks;
    // Indexed by the severity value itself, so a further severity needs a larger array.
    int counts[3] = {};  // notes, warnings, faults
    for (std::size_t i = 0; i < m_findings.size(); ++i) {
        const CheckFinding& finding = m_findings[i];
        const int row = static_cast<int>(i);
        const QString cells[kColumns] = {Latin1(finding.species), SeverityText(finding.severity),
                                         Latin1(finding.what), Latin1(finding.where),
                                         Latin1(finding.amount)};
        // setItem deletes the item it replaces, so an icon from an earlier run cannot linger on a
        // reused row.
        for (int column = 0; column < kColumns; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++counts[finding.severity];
        // A note tells of a valid record: no sign in the table, no mark in the species list.
        if (finding.severity == CHECK_NOTE) continue;
        m_table->item(row, 0)->setIcon(style()->standardIcon(
            finding.severity == CHECK_FAULT ? QStyle::SP_MessageBoxWarning
                                            : QStyle::SP_MessageBoxInformation));
        // Several findings on one species share a mark, one line each: the first creates an empty
        // string, later ones add a line break before their text.
        QString& mark = marks[finding.identifier];
        if (!mark.isEmpty()) mark += '\n';
        mark += cells[2] + ", " + cells[3] + ": " + cells[4];
    }
    m_table->resizeColumnsToContents();
    m_summary->setText(QString("%1 species checked: %2 fault(s), %3 warning(s), %4 note(s). Double "
                               "click a row to select the species.")
                           .arg(document.GetDatabase().GetCount())
                           .arg(counts[CHECK_FAULT])
                           .arg(counts[CHECK_WARNING])
                           .arg(counts[CHECK_NOTE]));
    // Handed over even when empty, so the model also learns of a run without warnings or faults.
    m_child.SpeciesList().Model().SetFindings(std::move(marks));
}

bool CCheckDatabaseDlg::SelectRow(int row) {
    // With three findings, rows 0 to 2 pass; -1 and 3 do not.
    if (row < 0 || row >= static_cast<int>(m_findings.size())) return false;
    m_child.Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
    return m_child.SpeciesList().SelectSpecies(
        m_findings[static_cast<std::size_t>(row)].identifier);
}
