#pragma once

#include <QDialog>

#include <vector>

#include "app/CheckFinding.h"
#include "app/PlotHint.h"

class CChildFrame;
class QLabel;
class QTableWidget;

/// @brief "Check database": the findings of the database check over a document's species, one
/// row each (species, severity, what, where, by how much). A double click selects the species in
/// the species list, which marks every species with a warning or a fault.
///
/// A window of its own beside the document window, closed with it. It checks again whenever the
/// document's species change.
class CCheckDatabaseDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kColumns = 5;

    /// @brief Checks the database of @p child and shows the findings.
    explicit CCheckDatabaseDlg(CChildFrame& child);

    /// @brief The check window of @p child, opened or brought to the front and run again.
    static CCheckDatabaseDlg* ShowFor(CChildFrame& child);

    /// @brief Checks the document's database again and refills the table and the list marks.
    void Recheck();
    /// @brief Selects the species of row @p row in the species list; false when the list does not
    /// show it (filtered out, or gone).
    bool SelectRow(int row);

    QTableWidget& Table() { return *m_table; }
    const std::vector<CheckFinding>& Findings() const { return m_findings; }

private:
    void OnUpdate(const PlotHint& hint);

    CChildFrame& m_child;
    QLabel* m_summary;
    QTableWidget* m_table;
    std::vector<CheckFinding> m_findings;
};
