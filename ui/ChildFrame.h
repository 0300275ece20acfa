#pragma once

#include <QWidget>

#include "app/PlotHint.h"
#include "plots/ChartDataRecord.h"

class CEnthalpyView;
class CEntropyView;
class CGraphView;
class CHeatCapacityView;
class CMorvaneDoc;
class CReactionView;
class CSpecieListView;
class CValuesView;
class CDebugView;
class CSourceView;
class CSpeciesClipboard;
class IUserDialogs;
class QSplitter;
class QTabWidget;
struct SpeciesEntry;

/// @brief One document window: a 2 x 2 layout with the tabbed pane at the top left and the three
/// plots, kept at half and half on every resize.
class CChildFrame : public QWidget {
    Q_OBJECT

public:
    enum Tab { TAB_SPECIES = 0, TAB_VALUES, TAB_LOG, TAB_SOURCE, TAB_REACTIONS };

    /// @brief A window on @p document, which may have other windows too; the window that closes
    /// last closes the document (see Closing).
    CChildFrame(CMorvaneDoc* document, CSpeciesClipboard& clipboard, IUserDialogs& dialogs,
                QWidget* parent = nullptr);
    ~CChildFrame() override;

    CMorvaneDoc& Document() { return *m_document; }
    CSpecieListView& SpeciesList() { return *m_speciesList; }
    CValuesView& Values() { return *m_values; }
    CSourceView& Source() { return *m_source; }
    CDebugView& Log() { return *m_log; }
    CReactionView& Reactions() { return *m_reactions; }
    CEntropyView& EntropyPlot() { return *m_entropy; }
    CEnthalpyView& EnthalpyPlot() { return *m_enthalpy; }
    CHeatCapacityView& HeatCapacityPlot() { return *m_heatCapacity; }
    QTabWidget& Tabs() { return *m_tabs; }
    QSplitter& Rows() { return *m_rows; }
    QSplitter& TopColumns() { return *m_top; }

    /// @brief Finds @p text in the species list, then in the source text.
    void Find(const QString& text);
    /// @brief Double click on the tab pane: it covers the whole window, or goes back.
    void ToggleMaximizedTabs();
    bool TabsMaximized() const { return m_maximized; }
    /// @brief "Current temperature : %g K"
    QString TemperatureText() const;
    /// @brief The pane text of the active tab: the species counts or the caret position; while
    /// the document loads, "Loading NAME..." instead of the counts.
    QString SpeciesPaneText() const;
    QString CaretPaneText() const;
    /// @brief The screen rectangle of the plot column on the right.
    QRect PlotColumnRect() const;
    /// @brief The plot that has, or last had, the keyboard focus in this window; null when
    /// the focus is elsewhere.
    CGraphView* ActivePlot() const;

signals:
    /// @brief The user picked another tab.
    void MRVM_VIEW_TAB_CHANGED(int index);
    /// @brief A species on its way to the reaction view (0 reagent, 1 product).
    void MRVM_ADD_SPECIE_TO_REAC(int side, const SpeciesEntry* entry);
    /// @brief A reaction curve for the chart window (1 with a record), or 0 to empty it.
    void MRVM_UPDATE_GRAPHIC_WINDOW(int wParam, const ChartDataRecord* record);
    /// @brief The plot column moved or changed size: the chart window follows it.
    void MRVM_MOVE_GRAPHIC_WINDOW(const QRect& screenRect);
    /// @brief Something the status panes show has changed: the document, the rows or selection
    /// of the list, the tab, the caret of the source.
    void StatusChanged();
    /// @brief The window is closing: when no other window shows its document, the document
    /// closes too.
    void Closing(CChildFrame* frame);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLoadFinished();
    void SetHalfAndHalf();
    void AnnouncePlotColumn();

    CMorvaneDoc* m_document;
    QSplitter* m_rows;
    QSplitter* m_top;
    QSplitter* m_bottom;
    QTabWidget* m_tabs;
    CSpecieListView* m_speciesList;
    CValuesView* m_values;
    CDebugView* m_log;
    CSourceView* m_source;
    CReactionView* m_reactions;
    CEntropyView* m_entropy;
    CEnthalpyView* m_enthalpy;
    CHeatCapacityView* m_heatCapacity;
    bool m_maximized = false;
    bool m_syncing = false;
    QList<int> m_savedRows, m_savedColumns;
};
