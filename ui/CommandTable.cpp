/*
 * Builds the viewer's commands as actions from one static table and keeps their enabled and
 * checked states in step with the program. Each row joins texts, keys and an icon to functions
 * that run the command and read its state, and to a set of source bits naming the state those
 * functions depend on. The constructor turns the rows into actions once; after that a trigger goes
 * from the action through the row's function to the active window's list or document, or to the
 * main window. Refresh takes the bits that changed and asks only the rows that carry one of them.
 * The small functions at the top look up the active window anew on each call, so no row holds on
 * to a window.
 */
#include "ui/CommandTable.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/MorvaneDoc.h"
#include "app/SpeciesFilter.h"
#include "plots/GraphView.h"
#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/CompareValuesWnd.h"
#include "ui/MainFrame.h"
#include "ui/RefitDlg.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/SpeciesClipboard.h"

namespace {

using Frame = CMainFrame;
using Table = CCommandTable;

// The desktop theme's icon of that standard name; the program's own where the theme has none.
QIcon ThemeIcon(const QString& name) {
    // The name comes without folder or suffix: "edit-cut" falls back to ":/icons/edit-cut.svg", so
    // a new theme name in the table needs a resource of the same name.
    return QIcon::fromTheme(name, QIcon(":/icons/" + name + ".svg"));
}

// Null when no document window is active. The callers test for it, because a command without an
// enabling condition can be triggered with no window open.
CSpecieListView* ActiveList(const Frame& frame) {
    CChildFrame* child = frame.ActiveChild();
    return child ? &child->SpeciesList() : nullptr;
}

// The list method is a template argument, not a captured value, so each instance is a plain
// function that can stand directly in a table row. Without an active window it does nothing.
template <void (CSpecieListView::*command)()>
void OnList(Frame& frame) {
    if (CSpecieListView* list = ActiveList(frame)) (list->*command)();
}

// Side 0 is the reagent and 1 the product, the same numbers the child window's signal uses. Both
// rows have no enabling condition, so the null test here is what makes Alt+R and Alt+P harmless
// without a window.
template <int side>
void SendToReaction(Frame& frame) {
    if (CSpecieListView* list = ActiveList(frame)) list->SendToReaction(side);
}

// Changes one filter part in the active list only. The check mark is not set here: FilterOn reads
// it back from the list at the next Refresh with a matching bit.
template <SpeciesFilter::Part part>
void ToggleFilter(Frame& frame) {
    if (CSpecieListView* list = ActiveList(frame)) list->ToggleFilter(part);
}

// False without an active window, so the part's action loses its check mark when the last window
// goes.
template <SpeciesFilter::Part part>
bool FilterOn(const Frame& frame) {
    const CSpecieListView* list = ActiveList(frame);
    return list && list->Filter().On(part);
}

// 1 trace, 0 flash.
template <int mode>
void ChangeMode(Frame& frame) {
    if (CChildFrame* child = frame.ActiveChild()) child->Document().ChangeSelectionMode(mode);
}

// The mode is read from the document, not the window, so two windows on one document show the same
// mode. The trace and flash rows ask for 1 and 0, so at most one of them answers true.
template <int mode>
bool InMode(const Frame& frame) {
    CChildFrame* child = frame.ActiveChild();
    return child && child->Document().GetSelectionMode() == mode;
}

bool HasWindow(const Frame& frame) {
    return frame.ActiveChild() != nullptr;
}

bool HasSelection(const Frame& frame) {
    const CSpecieListView* list = ActiveList(frame);
    return list && list->HasSelection();
}

// The filter parts need rows to work on; No Filters brings back rows a filter hid.
bool HasRows(const Frame& frame) {
    CSpecieListView* list = ActiveList(frame);
    return list && list->Model().rowCount() > 0;
}

// Looks at the filters and not at the row count: when a filter has hidden every row, HasRows is
// false but No Filters stays available to bring them back.
bool IsFiltered(const Frame& frame) {
    const CSpecieListView* list = ActiveList(frame);
    return list && list->IsFiltered();
}

// Two databases to compare, neither of them still loading.
bool TwoLoaded(const Frame& frame) {
    int loaded = 0;
    // A finished document adds 1 and a loading one 0: with three documents, one of them still
    // loading, the sum is 2 and the comparison is allowed.
    for (const CMorvaneDoc* document : frame.Documents()) loaded += !document->IsLoading();
    return loaded >= 2;
}

}  // namespace

const std::vector<CCommandTable::Row>& CCommandTable::Rows() {
    // Built at the first call and kept until the program ends. The actions keep pointers and
    // references to the rows, so the vector must stay constant and must not be copied for them. A
    // new row has to list in its source bits every state its enabled and checked functions read,
    // or Refresh passes it by and the action shows an old state.
    static const std::vector<Row> rows = {
        {"new", "&New", "Create a new database", "", "document-new", NO_SOURCE,
         [](Frame&) { CMorvaneDoc::OnNewDocument(); }, nullptr, nullptr, QKeySequence::New},
        {"open", "&Open...", "Open an existing database", "", "document-open", NO_SOURCE,
         [](Frame& frame) { frame.OnOpen(); }, nullptr, nullptr, QKeySequence::Open},
        {"reload", "Reload", "Reload current file", "F5", "view-refresh", ACTIVE_WINDOW,
         [](Frame& frame) {
             if (CChildFrame* child = frame.ActiveChild()) child->Document().OnReload();
         },
         HasWindow, nullptr},
        {"close", "&Close", "Close the active database", "Ctrl+F4", "", ACTIVE_WINDOW,
         [](Frame& frame) {
             // The current window, also while the main window itself is not the active one.
             QMdiSubWindow* window = frame.m_mdi->activeSubWindow();
             if (!window) window = frame.m_mdi->currentSubWindow();
             if (window) window->close();
         },
         HasWindow, nullptr},
        {"saveAs", "Save as...", "Save database", "", "document-save-as", ACTIVE_WINDOW,
         [](Frame& frame) {
             // The ordinals come from the active window's own list; another window on the same
             // document has a list of its own.
             if (CChildFrame* child = frame.ActiveChild())
                 child->Document().OnSaveDatabase(child->SpeciesList().RowOrdinals());
         },
         HasWindow, nullptr},
        {"compare", "Compare databases...", "Compare the species of two databases", "", "", LOADS,
         [](Frame& frame) { frame.OnCompare(); }, TwoLoaded, nullptr},
        {"compareValues", "Compare values...",
         "Compare Cp, H, S and G of the species databases share", "", "", LOADS,
         [](Frame& frame) { CCompareValuesWnd::ShowFor(frame, frame.m_dialogs); }, TwoLoaded,
         nullptr},
        {"exit", "E&xit", "Quit the application; prompts to save documents", "", "", NO_SOURCE,
         [](Frame& frame) { frame.close(); }, nullptr, nullptr},

        {"cut", "Cu&t", "Cut the selection and put it on the Clipboard", "Ctrl+X; Shift+Del",
         "edit-cut", ACTIVE_WINDOW | SELECTION, OnList<&CSpecieListView::CutSelection>,
         HasSelection, nullptr},
        {"copy", "&Copy", "Copy the selection and put it on the Clipboard", "Ctrl+C; Ctrl+Ins",
         "edit-copy", ACTIVE_WINDOW | SELECTION, OnList<&CSpecieListView::CopySelection>,
         HasSelection, nullptr},
        {"paste", "&Paste", "Insert Clipboard contents", "Ctrl+V; Shift+Ins", "edit-paste",
         ACTIVE_WINDOW | CLIPBOARD, OnList<&CSpecieListView::PasteClipboard>,
         [](const Frame& frame) { return HasWindow(frame) && !frame.m_clipboard->IsEmpty(); },
         nullptr},
        {"delete", "&Delete", "Delete specie from current database", "Ctrl+D; Del", "edit-delete",
         ACTIVE_WINDOW | SELECTION, OnList<&CSpecieListView::DeleteSelection>, HasSelection,
         nullptr},
        {"reagent", "Reagent", "", "Alt+R", "", NO_SOURCE, SendToReaction<0>, nullptr, nullptr},
        {"product", "Product", "", "Alt+P", "", NO_SOURCE, SendToReaction<1>, nullptr, nullptr},
        {"export", "Export...", "Export tables of values", "", "", ACTIVE_WINDOW,
         OnList<&CSpecieListView::Export>, HasWindow, nullptr},
        {"namesList", "Names list...", "Write the names of the listed species", "", "",
         ACTIVE_WINDOW, OnList<&CSpecieListView::AskAndWriteNamesList>, HasWindow, nullptr},

        {"checkDatabase", "Check database", "Look through the species for faults", "", "",
         ACTIVE_WINDOW,
         [](Frame& frame) {
             if (CChildFrame* child = frame.ActiveChild()) CCheckDatabaseDlg::ShowFor(*child);
         },
         HasWindow, nullptr},
        {"refitNasa7", "Refit as NASA-7...", "Fit NASA-7 records to the selected species", "", "",
         ACTIVE_WINDOW | SELECTION,
         [](Frame& frame) {
             CChildFrame* child = frame.ActiveChild();
             if (!child) return;
             const CMorvaneDoc& document = child->Document();
             const std::string folder = document.GetFolder();
             // Proposes a name beside the source database: folder "/data" and title "gas.v2.dat"
             // give "/data/gas.v2-nasa7.dat", as only the last suffix is cut. An empty folder adds
             // no slash, which would otherwise point to the root.
             const QString path =
                 QString::fromStdString((folder.empty() ? "" : folder + "/") +
                                        QFileInfo(QString::fromStdString(document.GetTitle()))
                                            .completeBaseName()
                                            .toStdString() +
                                        "-nasa7.dat");
             // The path is captured by copy, since it is a local of this function, while the frame
             // is captured by reference and must outlive the callback.
             CRefitDlg::ShowFor(*child, [&frame, path](const CSpeciesDBEx& records) {
                 frame.OpenSpecies(records, path);
             });
         },
         HasSelection, nullptr},

        {"settings", "Settings...", "Change application options", "", "", NO_SOURCE,
         [](Frame& frame) { frame.OnSettings(); }, nullptr, nullptr},
        {"plugins", "Plugins...", "Show the plug-ins loaded", "", "", NO_SOURCE,
         [](Frame& frame) { frame.OnPlugins(); }, nullptr, nullptr},
        {"about", "&About Morvane...", "", "", "", NO_SOURCE, [](Frame& frame) { frame.OnAbout(); },
         nullptr, nullptr},

        {"trace", "Trace mode", "Switch to trace selection mode.", "", "",
         ACTIVE_WINDOW | SELECTION_MODE, ChangeMode<1>, HasWindow, InMode<1>,
         QKeySequence::UnknownKey, QStyle::SP_MediaSeekForward},
        {"flash", "Flash mode", "Switch to flash selection mode.", "", "",
         ACTIVE_WINDOW | SELECTION_MODE, ChangeMode<0>, HasWindow, InMode<0>,
         QKeySequence::UnknownKey, QStyle::SP_MediaPause},
        {"properties", "Properties...", "Change graphic properties.", "", "", ACTIVE_WINDOW | FOCUS,
         [](Frame& frame) {
             CChildFrame* child = frame.ActiveChild();
             if (CGraphView* plot = child ? child->ActivePlot() : nullptr) plot->RunProperties();
         },
         [](const Frame& frame) {
             // Needs a plot that has or last had the focus and that holds a chart, hence the focus
             // bit beside the window bit in this row.
             CChildFrame* child = frame.ActiveChild();
             const CGraphView* plot = child ? child->ActivePlot() : nullptr;
             return plot && plot->Chart();
         },
         nullptr},

        {"noFilters", "No Filters", "", "Alt+0", ":/icons/filter-none.svg", ACTIVE_WINDOW | FILTER,
         OnList<&CSpecieListView::ClearFilters>, IsFiltered, nullptr},
        {"phaseFilter", "Phase", "Apply phase filter", "Alt+1", ":/icons/filter-phase.svg",
         ACTIVE_WINDOW | FILTER | ROWS, ToggleFilter<SpeciesFilter::PHASE>, HasRows,
         FilterOn<SpeciesFilter::PHASE>},
        {"compositionFilter", "Composition", "Apply composition filter", "Alt+2",
         ":/icons/filter-composition.svg", ACTIVE_WINDOW | FILTER | ROWS,
         ToggleFilter<SpeciesFilter::COMPOSITION>, HasRows, FilterOn<SpeciesFilter::COMPOSITION>},
        {"chargeFilter", "Charge", "Apply charge filter", "Alt+3", ":/icons/filter-charge.svg",
         ACTIVE_WINDOW | FILTER | ROWS, ToggleFilter<SpeciesFilter::CHARGE>, HasRows,
         FilterOn<SpeciesFilter::CHARGE>},
        {"filterOptions", "Options...", "Filter options dialog", "Ctrl+F", ":/icons/filter.svg",
         ACTIVE_WINDOW | ROWS,
         [](Frame& frame) {
             if (CSpecieListView* list = ActiveList(frame)) list->RunFilterOptions();
         },
         HasRows, nullptr},

        {"newWindow", "&New Window", "Open another window for the active document", "", "",
         ACTIVE_WINDOW, [](Frame& frame) { frame.NewWindow(); }, HasWindow, nullptr},
        {"cascade", "&Cascade", "Arrange windows so they overlap", "", "", ACTIVE_WINDOW,
         [](Frame& frame) { frame.m_mdi->cascadeSubWindows(); }, HasWindow, nullptr},
        {"tile", "&Tile", "Arrange windows as non-overlapping tiles", "", "", ACTIVE_WINDOW,
         [](Frame& frame) { frame.m_mdi->tileSubWindows(); }, HasWindow, nullptr},
        {"arrangeIcons", "&Arrange Icons", "Arrange icons at the bottom of the window", "", "",
         ACTIVE_WINDOW, [](Frame& frame) { frame.ArrangeIcons(); }, HasWindow, nullptr},
        {"nextPane", "Next pane", "Switch to the next window pane", "F6", "", NO_SOURCE,
         [](Frame& frame) { frame.focusNextChild(); }, nullptr, nullptr},
        {"previousPane", "Previous pane", "Switch back to the previous window pane", "Shift+F6", "",
         NO_SOURCE, [](Frame& frame) { frame.focusPreviousChild(); }, nullptr, nullptr},

        // Switches of the window's own bars, which the window connects.
        {"toolbar", "&Toolbar", "Show or hide the toolbar", "", "", NO_SOURCE, nullptr, nullptr,
         nullptr, QKeySequence::UnknownKey, QStyle::SP_CustomBase, true},
        {"statusBar", "&Status Bar", "Show or hide the status bar", "", "", NO_SOURCE, nullptr,
         nullptr, nullptr, QKeySequence::UnknownKey, QStyle::SP_CustomBase, true},
    };
    return rows;
}

// The main window is the parent of the table and of every action, so Qt deletes them with it. No
// enabling condition is asked here: actions start out enabled until the first Refresh.
CCommandTable::CCommandTable(CMainFrame& frame) : QObject(&frame), m_frame(frame) {
    for (const Row& row : Rows()) {
        auto* action = new QAction(row.text, &frame);
        action->setObjectName(row.name);
        action->setStatusTip(row.tip);
        // A standard key wins over the row's own keys and follows the platform. Otherwise the text
        // is split at the semicolons: "Ctrl+X; Shift+Del" gives two shortcuts for one action.
        if (row.standardKey != QKeySequence::UnknownKey)
            action->setShortcut(QKeySequence(row.standardKey));
        else if (*row.keys)
            action->setShortcuts(
                QKeySequence::listFromString(row.keys, QKeySequence::PortableText));
        // The text decides where the icon comes from: a ":/" prefix is a resource path, any other
        // text a theme name, and an empty one falls back to the style's icon. SP_CustomBase stands
        // for no icon at all.
        const QString icon = row.icon;
        if (icon.startsWith(":/"))
            action->setIcon(QIcon(icon));
        else if (!icon.isEmpty())
            action->setIcon(ThemeIcon(icon));
        else if (row.styleIcon != QStyle::SP_CustomBase)
            action->setIcon(frame.style()->standardIcon(row.styleIcon));
        // A row with a checked function is checkable without saying so. The flag is for switches
        // such as the toolbar, whose state no function reports.
        action->setCheckable(row.checkable || row.checked);
        // Such switches start checked and keep their own state afterwards, as Refresh has no
        // function to ask for them.
        if (row.checkable && !row.checked) action->setChecked(true);
        // The row is captured by reference, which holds because the table is static. Only
        // triggered is connected: setChecked does not emit it, so a Refresh that changes a check
        // mark never runs the command.
        if (row.run) connect(action, &QAction::triggered, this, [this, &row] { row.run(m_frame); });
        m_actions.push_back({&row, action});
    }
}

// Compares the internal name exactly, case included, not the menu text. An unknown name gives
// null, so a renamed row must be renamed at its callers too.
QAction* CCommandTable::Action(const char* name) const {
    for (const Made& made : m_actions)
        if (qstrcmp(made.row->name, name) == 0) return made.action;
    return nullptr;
}

void CCommandTable::Refresh(unsigned changed) {
    for (const Made& made : m_actions) {
        const Row& row = *made.row;
        // One shared bit is enough: a change of SELECTION reaches cut, copy, delete and the refit,
        // but not paste, which waits for ACTIVE_WINDOW or CLIPBOARD. A caller with several changes
        // can join their bits in one call.
        if ((row.sources & changed) == 0) continue;
        // A row without a function keeps the state it has. Disabling an action also turns off its
        // shortcuts.
        if (row.enabled) made.action->setEnabled(row.enabled(m_frame));
        if (row.checked) made.action->setChecked(row.checked(m_frame));
    }
}
