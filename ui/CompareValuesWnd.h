#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "app/PlotHint.h"
#include "app/ValueComparisonTable.h"

class CCompareChart;
class CMainFrame;
class CMorvaneDoc;
class IUserDialogs;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

/// @brief "Compare values": the deviations of Cp, H, S and G of the species a reference
/// database shares with one or more other open databases, a column group per other database,
/// and the curves of the rows selected, the reference's solid and the others' dashed in the same
/// colour, beside a plot of the deviations.
///
/// The table sorts by any column (at first by the largest relative Cp deviation), filters by
/// name and marks the rows whose deviation goes beyond a threshold. A double click selects the
/// row's species in the compared documents. The rows point into the documents' databases: when
/// one of them loads again or closes, the table empties until the next comparison.
class CCompareValuesWnd : public QWidget {
    Q_OBJECT

public:
    /// @brief The threshold's quantities, by their column in a group.
    static const std::vector<int>& ThresholdColumns();
    /// @brief Role of column 0 that holds every name of the line, for the name filter.
    static constexpr int NamesRole = Qt::UserRole + 1;
    /// @brief Role of column 0 that holds the index of the line in the comparison.
    static constexpr int LineRole = Qt::UserRole + 2;
    /// @brief The most lines whose curves are drawn at once.
    static constexpr int kMaxCurveLines = 12;

    CCompareValuesWnd(CMainFrame& frame, IUserDialogs& dialogs);
    ~CCompareValuesWnd() override;

    /// @brief The window of @p frame, opened or brought to the front with its list of documents
    /// brought up to date.
    static CCompareValuesWnd* ShowFor(CMainFrame& frame, IUserDialogs& dialogs);

    /// @brief Offers these documents; the first is the reference and the second ticked.
    void SetDocuments(const QList<CMorvaneDoc*>& documents);
    /// @brief Compares the reference with the ticked documents; false (and says why) when it
    /// cannot.
    bool Compare();
    /// @brief Asks for a file and writes the rows shown, in their order, as TSV.
    bool ExportTsv();
    /// @brief Selects the species of the table row @p row (as shown) in their documents.
    bool SelectRow(int row);
    /// @brief Draws the curves of the rows selected in the table.
    void ShowCurves();
    /// @brief True when the row @p row (as shown) goes beyond the threshold.
    bool IsHighlighted(int row) const;

    QComboBox& Reference() { return *m_reference; }
    QListWidget& Others() { return *m_others; }
    QComboBox& Match() { return *m_match; }
    QLineEdit& From() { return *m_from; }
    QLineEdit& To() { return *m_to; }
    QLineEdit& NameFilter() { return *m_filter; }
    QComboBox& ThresholdQuantity() { return *m_thresholdQuantity; }
    QDoubleSpinBox& Threshold() { return *m_threshold; }
    QComboBox& DeviationQuantity() { return *m_deviationQuantity; }
    QTableView& Table() { return *m_view; }
    QLabel& Summary() { return *m_summary; }
    /// @brief The overlay plot of a ValueQuantity.
    CCompareChart& Plot(int quantity) { return *m_plots[quantity]; }
    CCompareChart& DeviationPlot() { return *m_deviationPlot; }
    const ValueComparisonTable& Result() const { return m_result; }

protected:
    bool event(QEvent* event) override;

private:
    void OnUpdate(const PlotHint& hint);
    /// @brief Forgets the comparison: its rows point into a database that changes.
    void Forget(const QString& why);
    void FillModel();
    void UpdateHighlight();
    void FillOthers();
    /// @brief The line of table row @p row as shown, or null.
    const ValueComparisonTable::Line* LineAt(int row) const;
    CMorvaneDoc* DocumentOf(int group) const;

    CMainFrame& m_frame;
    IUserDialogs& m_dialogs;
    QList<QPointer<CMorvaneDoc>> m_documents;
    /// The compared documents, the reference first.
    QList<QPointer<CMorvaneDoc>> m_compared;
    ValueComparisonTable m_result;
    QComboBox* m_reference;
    QListWidget* m_others;
    QComboBox* m_match;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_filter;
    QComboBox* m_thresholdQuantity;
    QDoubleSpinBox* m_threshold;
    QComboBox* m_deviationQuantity;
    QLabel* m_summary;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    CCompareChart* m_plots[4];
    CCompareChart* m_deviationPlot;
};
