#pragma once

#include <QTableView>

#include <functional>

#include "app/ExportSettings.h"
#include "app/PlotHint.h"
#include "app/SpeciesFilter.h"

class CFilterDlg;
class CMorvaneDoc;
class QAction;
class CSpeciesClipboard;
class IUserDialogs;
class SpecieListModel;
class SpecieListDelegate;
struct SpeciesEntry;

/// @brief The "Species list" tab: every species of the document that passes the filter, where the
/// user selects species, sorts, finds, colours and hands species to the reaction.
class CSpecieListView : public QTableView {
    Q_OBJECT

public:
    /// @brief The window's commands that the pop-up menu offers too.
    struct PopupCommands {
        QAction* copy = nullptr;
        QAction* cut = nullptr;
        QAction* remove = nullptr;
        QAction* paste = nullptr;
        QAction* reagent = nullptr;
        QAction* product = nullptr;
        QAction* exportTables = nullptr;
        QAction* namesList = nullptr;
    };

    CSpecieListView(CMorvaneDoc& document, CSpeciesClipboard& clipboard, IUserDialogs& dialogs,
                    QWidget* parent = nullptr);

    /// @brief Rows again from the database, keeping the document's selection in line.
    void Refill();
    /// @brief A header click: sort by @p column (a second click reverses the order).
    void SortByColumn(int column);
    /// @brief Selects the rows named @p text (any case); tells the user when there is none.
    bool Find(const QString& text);
    /// @brief Selects the row of the species with that identifier alone and shows it; false when
    /// no row holds it.
    bool SelectSpecies(const CSpecie* identifier);
    /// @brief The filter the rows pass; it belongs to this list alone.
    const SpeciesFilter& Filter() const { return m_filter; }
    /// @brief Whether some part of the filter is on.
    bool IsFiltered() const;
    /// @brief Switches one part of the filter on or off and refills the list.
    void ToggleFilter(SpeciesFilter::Part part);
    /// @brief Switches every part off (their settings stay) and refills the list, which releases
    /// the document's selection.
    void ClearFilters();
    /// @brief Opens "Filter Options" on the filter, modal to the window but without waiting for
    /// it; its OK tells the views to drop every species, then refills the list.
    CFilterDlg* RunFilterOptions();
    /// @brief The commands of the pop-up menu; without them it offers Set color only.
    void SetPopupCommands(const PopupCommands& commands) { m_commands = commands; }

    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    void DeleteSelection();
    /// @brief Asks for a colour for the row at @p row and tells the views.
    void SetColourOfRow(int row);
    /// @brief Hands every selected species to the reaction: 0 as reagent, 1 as product.
    void SendToReaction(int side);
    /// @brief Writes the names of all rows to a file, five to a line.
    bool WriteNamesList(const QString& path) const;
    void AskAndWriteNamesList();
    /// @brief The export dialog on the document's export settings; on OK the export runs.
    void Export();
    /// @brief Runs the export as @p settings say, over the range's species; false with the
    /// reason shown when it is refused or a file cannot be written.
    bool RunExport(const ExportSettings& settings);

    bool HasSelection() const;
    /// @brief The number of selected species, from the document's selection.
    int SelectedCount() const;
    /// @brief "Species in DB: %d  Filtered: %d  Selected: %d"
    QString StatusText() const;
    SpecieListModel& Model() { return *m_model; }
    /// @brief The ordinals of the rows, in row order (the "Filtered" save range).
    std::vector<int> RowOrdinals() const;

signals:
    /// @brief The filter changed (a part switched, cleared, or the dialog's OK).
    void FilterChanged();
    /// @brief A double click: the window toggles the maximized tab pane.
    void DoubleClicked();
    /// @brief One species for the reaction (0 reagent, 1 product).
    void MRVM_ADD_SPECIE_TO_REAC(int side, const SpeciesEntry* entry);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnUpdate(const PlotHint& hint);
    /// @brief The user changed the rows' selection: the document's selection changes alike.
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    /// @brief The document's selection changed: the rows follow, unless the change came from
    /// them.
    void Follow(const std::vector<const SpeciesEntry*>& entries,
                QItemSelectionModel::SelectionFlags how);
    void FollowAll();
    /// @brief The rows of @p entries (those the list holds), as one range per run of rows.
    QItemSelection RowsOf(const std::vector<const SpeciesEntry*>& entries) const;
    std::vector<const SpeciesEntry*> SelectedEntries() const;

    CMorvaneDoc& m_document;
    CSpeciesClipboard& m_clipboard;
    IUserDialogs& m_dialogs;
    SpecieListModel* m_model;
    SpecieListDelegate* m_delegate;
    SpeciesFilter m_filter;
    PopupCommands m_commands;
    bool m_ascending = true;
    // The rows' selection changes without the document being told: a refill, a sort, or the
    // rows following the document.
    bool m_quiet = false;
    // The rows are telling the document of their change: its news are theirs already.
    bool m_telling = false;
};
