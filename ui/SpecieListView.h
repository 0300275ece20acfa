#pragma once

#include <QTableView>

#include <functional>

#include "app/ExportSettings.h"
#include "app/PlotHint.h"

class CMorvaneDoc;
class CSpeciesDBEx;
class IUserDialogs;
class SpecieListModel;
class SpecieListDelegate;
struct SpeciesEntry;

/// @brief The "Species list" tab: every species of the document that passes the filter, where the
/// user selects species, sorts, finds, colours and hands species to the reaction.
class CSpecieListView : public QTableView {
    Q_OBJECT

public:
    CSpecieListView(CMorvaneDoc& document, CSpeciesDBEx& clipboard, IUserDialogs& dialogs,
                    QWidget* parent = nullptr);

    /// @brief Rows again from the database, keeping the document's selection in line.
    void Refill();
    /// @brief A header click: sort by @p column (a second click reverses the order).
    void SortByColumn(int column);
    /// @brief Selects the rows named @p text (any case); tells the user when there is none.
    bool Find(const QString& text);
    /// @brief The filter rows must pass; null lets every species through.
    void SetFilter(std::function<bool(const CSpecie&)> passes);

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
    int SelectedCount() const;
    /// @brief "Species in DB: %d  Filtered: %d  Selected: %d"
    QString StatusText() const;
    SpecieListModel& Model() { return *m_model; }
    /// @brief The ordinals of the rows, in row order (the "Filtered" save range).
    std::vector<int> RowOrdinals() const;

signals:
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
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    std::vector<const SpeciesEntry*> SelectedEntries() const;
    /// @brief Empties the document's selection; then the database may change under it.
    void ReleaseSelection();
    /// @brief Takes these species out of the database and tells the views.
    void RemoveEntries(const std::vector<const SpeciesEntry*>& entries);
    /// @brief After the database changed: every view starts again from it.
    void AnnounceChangedDatabase();

    CMorvaneDoc& m_document;
    CSpeciesDBEx& m_clipboard;
    IUserDialogs& m_dialogs;
    SpecieListModel* m_model;
    SpecieListDelegate* m_delegate;
    std::function<bool(const CSpecie&)> m_filter;
    bool m_ascending = true;
    bool m_refilling = false;
};
