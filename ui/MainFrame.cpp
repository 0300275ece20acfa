#include "ui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "BuildConfig.h"
#include "app/FileTypeFilter.h"
#include "app/MorvaneDoc.h"
#include "app/PluginManager.h"
#include "app/ProcessHeap.h"
#include "curvex/IGrapher.h"
#include "plots/GraphView.h"
#include "plots/GraphicWnd.h"
#include "plots/IUserDialogs.h"
#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/CompareBasesDlg.h"
#include "ui/CompareValuesWnd.h"
#include "ui/FindCtrl.h"
#include "ui/Pictures.h"
#include "ui/PluginLoading.h"
#include "ui/PluginsDlg.h"
#include "ui/RefitDlg.h"
#include "ui/SettingsDlg.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/StatusTipEraser.h"
#include "ui/UiPrompter.h"

namespace {

const char kDatabasePatterns[] = "*.dat *.txt *.thdb *.inp *.bin *.tdb *.yaml *.yml";

// The desktop theme's icon of that standard name; the program's own where the theme has none.
QIcon ThemeIcon(const QString& name) {
    return QIcon::fromTheme(name, QIcon(":/icons/" + name + ".svg"));
}

}  // namespace

CMainFrame::CMainFrame(IUserDialogs& dialogs, CSpeciesDBEx& clipboard, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_clipboard(clipboard) {
    setWindowTitle("Morvane");
    EnsurePictures();
    setWindowIcon(QIcon(":/morvane.svg"));
    setAcceptDrops(true);
    m_prompter = new UiPrompter(m_dialogs, this);
    m_prompter->setParent(this);
    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_recent = QSettings().value("Recent File List/Files").toStringList().mid(0, kRecentFiles);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_graphicWnd = new CGraphicWnd(this);
    m_graphicWnd->SetDialogs(&m_dialogs);

    // Commands and panes follow the active window and whatever its views change; Properties...
    // follows the focus from plot to plot.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommands);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::UpdateCommands);
    UpdateCommands();
}

CMainFrame::~CMainFrame() {
    // The document windows go first: a document giving up its load still talks to the prompter.
    QMdiArea* area = m_mdi;
    m_mdi = nullptr;
    delete area;
}

QAction* CMainFrame::AddAction(const QString& name, const QString& text, const QString& tip,
                               const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setStatusTip(tip);
    action->setShortcuts(keys);
    return action;
}

QAction& CMainFrame::Action(const QString& name) const {
    auto* action = findChild<QAction*>(name);
    Q_ASSERT(action);
    return *action;
}

template <typename Command>
void CMainFrame::ConnectToList(QAction* action, Command command) {
    connect(action, &QAction::triggered, this, [this, command] {
        if (CChildFrame* child = ActiveChild()) command(child->SpeciesList());
        // The clipboard has no signal of its own: Paste may have changed its state.
        UpdateCommands();
    });
}

void CMainFrame::CreateActions() {
    const QStyle* s = style();
    m_newAction = AddAction("new", "&New", "Create a new database", {QKeySequence::New});
    m_newAction->setIcon(ThemeIcon("document-new"));
    connect(m_newAction, &QAction::triggered, this, [] { CMorvaneDoc::OnNewDocument(); });
    m_openAction = AddAction("open", "&Open...", "Open an existing database", {QKeySequence::Open});
    m_openAction->setIcon(ThemeIcon("document-open"));
    connect(m_openAction, &QAction::triggered, this, &CMainFrame::OnOpen);
    m_reloadAction = AddAction("reload", "Reload", "Reload current file", {Qt::Key_F5});
    m_reloadAction->setIcon(ThemeIcon("view-refresh"));
    connect(m_reloadAction, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->Document().OnReload();
    });
    m_closeAction =
        AddAction("close", "&Close", "Close the active database", {QKeySequence("Ctrl+F4")});
    connect(m_closeAction, &QAction::triggered, this, [this] {
        // The current window, also while the main window itself is not the active one.
        QMdiSubWindow* window = m_mdi->activeSubWindow();
        if (!window) window = m_mdi->currentSubWindow();
        if (window) window->close();
    });
    m_saveAsAction = AddAction("saveAs", "Save as...", "Save database");
    m_saveAsAction->setIcon(ThemeIcon("document-save-as"));
    connect(m_saveAsAction, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild())
            child->Document().OnSaveDatabase(child->SpeciesList().RowOrdinals());
    });
    m_compareAction =
        AddAction("compare", "Compare databases...", "Compare the species of two databases");
    connect(m_compareAction, &QAction::triggered, this, &CMainFrame::OnCompare);
    m_compareValuesAction = AddAction("compareValues", "Compare values...",
                                      "Compare Cp, H, S and G of the species databases share");
    connect(m_compareValuesAction, &QAction::triggered, this,
            [this] { CCompareValuesWnd::ShowFor(*this, m_dialogs); });
    m_exitAction = AddAction("exit", "E&xit", "Quit the application; prompts to save documents");
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_cutAction = AddAction("cut", "Cu&t", "Cut the selection and put it on the Clipboard",
                            {QKeySequence("Ctrl+X"), QKeySequence("Shift+Delete")});
    ConnectToList(m_cutAction, [](CSpecieListView& list) { list.CutSelection(); });
    m_copyAction = AddAction("copy", "&Copy", "Copy the selection and put it on the Clipboard",
                             {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Insert")});
    ConnectToList(m_copyAction, [](CSpecieListView& list) { list.CopySelection(); });
    m_pasteAction = AddAction("paste", "&Paste", "Insert Clipboard contents",
                              {QKeySequence("Ctrl+V"), QKeySequence("Shift+Insert")});
    ConnectToList(m_pasteAction, [](CSpecieListView& list) { list.PasteClipboard(); });
    m_deleteAction = AddAction("delete", "&Delete", "Delete specie from current database",
                               {QKeySequence("Ctrl+D"), QKeySequence(Qt::Key_Delete)});
    ConnectToList(m_deleteAction, [](CSpecieListView& list) { list.DeleteSelection(); });
    m_reagentAction = AddAction("reagent", "Reagent", "", {QKeySequence("Alt+R")});
    ConnectToList(m_reagentAction, [](CSpecieListView& list) { list.SendToReaction(0); });
    m_productAction = AddAction("product", "Product", "", {QKeySequence("Alt+P")});
    ConnectToList(m_productAction, [](CSpecieListView& list) { list.SendToReaction(1); });
    m_exportAction = AddAction("export", "Export...", "Export tables of values");
    ConnectToList(m_exportAction, [](CSpecieListView& list) { list.Export(); });
    m_namesListAction =
        AddAction("namesList", "Names list...", "Write the names of the listed species");
    ConnectToList(m_namesListAction, [](CSpecieListView& list) { list.AskAndWriteNamesList(); });

    m_checkDatabaseAction =
        AddAction("checkDatabase", "Check database", "Look through the species for faults");
    connect(m_checkDatabaseAction, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) CCheckDatabaseDlg::ShowFor(*child);
    });
    m_refitAction =
        AddAction("refitNasa7", "Refit as NASA-7...", "Fit NASA-7 records to the selected species");
    connect(m_refitAction, &QAction::triggered, this, [this] {
        CChildFrame* child = ActiveChild();
        if (!child) return;
        const std::string folder = child->Document().GetFolder();
        const QString path =
            QString::fromStdString((folder.empty() ? "" : folder + "/") +
                                   QFileInfo(QString::fromStdString(child->Document().GetTitle()))
                                       .completeBaseName()
                                       .toStdString() +
                                   "-nasa7.dat");
        CRefitDlg::ShowFor(
            *child, [this, path](const CSpeciesDBEx& records) { OpenSpecies(records, path); });
    });

    m_settingsAction = AddAction("settings", "Settings...", "Change application options");
    connect(m_settingsAction, &QAction::triggered, this, &CMainFrame::OnSettings);
    m_pluginsAction = AddAction("plugins", "Plugins...", "Show the plug-ins loaded");
    connect(m_pluginsAction, &QAction::triggered, this, &CMainFrame::OnPlugins);
    m_aboutAction = AddAction("about", "&About Morvane...", "");
    connect(m_aboutAction, &QAction::triggered, this, &CMainFrame::OnAbout);

    m_traceAction = AddAction("trace", "Trace mode", "Switch to trace selection mode.");
    m_flashAction = AddAction("flash", "Flash mode", "Switch to flash selection mode.");
    for (QAction* mode : {m_traceAction, m_flashAction}) mode->setCheckable(true);
    m_traceAction->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    m_flashAction->setIcon(s->standardIcon(QStyle::SP_MediaPause));
    m_propertiesAction = AddAction("properties", "Properties...", "Change graphic properties.");
    connect(m_propertiesAction, &QAction::triggered, this, [this] {
        CChildFrame* child = ActiveChild();
        CGraphView* plot = child ? child->ActivePlot() : nullptr;
        if (plot) plot->RunProperties();
    });
    connect(m_traceAction, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->Document().ChangeSelectionMode(1);
    });
    connect(m_flashAction, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->Document().ChangeSelectionMode(0);
    });

    m_noFiltersAction = AddAction("noFilters", "No Filters", "", {QKeySequence("Alt+0")});
    m_noFiltersAction->setIcon(QIcon(":/icons/filter-none.svg"));
    ConnectToList(m_noFiltersAction, [](CSpecieListView& list) { list.ClearFilters(); });
    m_phaseFilterAction =
        AddAction("phaseFilter", "Phase", "Apply phase filter", {QKeySequence("Alt+1")});
    m_phaseFilterAction->setIcon(QIcon(":/icons/filter-phase.svg"));
    ConnectToList(m_phaseFilterAction,
                  [](CSpecieListView& list) { list.ToggleFilter(SpeciesFilter::PHASE); });
    m_compositionFilterAction = AddAction("compositionFilter", "Composition",
                                          "Apply composition filter", {QKeySequence("Alt+2")});
    m_compositionFilterAction->setIcon(QIcon(":/icons/filter-composition.svg"));
    ConnectToList(m_compositionFilterAction,
                  [](CSpecieListView& list) { list.ToggleFilter(SpeciesFilter::COMPOSITION); });
    m_chargeFilterAction =
        AddAction("chargeFilter", "Charge", "Apply charge filter", {QKeySequence("Alt+3")});
    m_chargeFilterAction->setIcon(QIcon(":/icons/filter-charge.svg"));
    ConnectToList(m_chargeFilterAction,
                  [](CSpecieListView& list) { list.ToggleFilter(SpeciesFilter::CHARGE); });
    for (QAction* part : {m_phaseFilterAction, m_compositionFilterAction, m_chargeFilterAction})
        part->setCheckable(true);
    m_filterOptionsAction =
        AddAction("filterOptions", "Options...", "Filter options dialog", {QKeySequence("Ctrl+F")});
    m_filterOptionsAction->setIcon(QIcon(":/icons/filter.svg"));
    ConnectToList(m_filterOptionsAction, [](CSpecieListView& list) { list.RunFilterOptions(); });

    m_newWindowAction =
        AddAction("newWindow", "&New Window", "Open another window for the active document");
    connect(m_newWindowAction, &QAction::triggered, this, &CMainFrame::NewWindow);
    m_cascadeAction = AddAction("cascade", "&Cascade", "Arrange windows so they overlap");
    connect(m_cascadeAction, &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    m_tileAction = AddAction("tile", "&Tile", "Arrange windows as non-overlapping tiles");
    connect(m_tileAction, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    m_arrangeIconsAction =
        AddAction("arrangeIcons", "&Arrange Icons", "Arrange icons at the bottom of the window");
    connect(m_arrangeIconsAction, &QAction::triggered, this, &CMainFrame::ArrangeIcons);
    m_nextPaneAction =
        AddAction("nextPane", "Next pane", "Switch to the next window pane", {Qt::Key_F6});
    connect(m_nextPaneAction, &QAction::triggered, this, [this] { focusNextChild(); });
    m_previousPaneAction =
        AddAction("previousPane", "Previous pane", "Switch back to the previous window pane",
                  {QKeySequence("Shift+F6")});
    connect(m_previousPaneAction, &QAction::triggered, this, [this] { focusPreviousChild(); });
    addActions({m_nextPaneAction, m_previousPaneAction, m_reagentAction, m_productAction});

    m_toolbarAction = AddAction("toolbar", "&Toolbar", "Show or hide the toolbar");
    m_statusBarAction = AddAction("statusBar", "&Status Bar", "Show or hide the status bar");
    for (QAction* toggle : {m_toolbarAction, m_statusBarAction}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addActions({m_newAction, m_openAction, m_reloadAction, m_closeAction, m_saveAsAction,
                      m_compareAction, m_compareValuesAction});
    file->addSeparator();
    m_recentMenu = file->addMenu("Recent Files");
    file->addSeparator();
    file->addAction(m_exitAction);
    UpdateRecentMenu();

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addActions({m_cutAction, m_copyAction, m_pasteAction, m_deleteAction});
    edit->addSeparator();
    QMenu* setAs = edit->addMenu("Set as");
    setAs->addActions({m_reagentAction, m_productAction});
    edit->addActions({m_exportAction, m_namesListAction});
    edit->addSeparator();
    edit->addAction(m_checkDatabaseAction);
    edit->addAction(m_refitAction);

    QMenu* view = menuBar()->addMenu("&View");
    view->addActions({m_toolbarAction, m_statusBarAction});
    view->addSeparator();
    view->addAction(m_settingsAction);
    view->addAction(m_pluginsAction);

    QMenu* filter = menuBar()->addMenu("Filter");
    filter->addActions(
        {m_noFiltersAction, m_phaseFilterAction, m_compositionFilterAction, m_chargeFilterAction});
    filter->addSeparator();
    filter->addAction(m_filterOptionsAction);

    QMenu* graphics = menuBar()->addMenu("Graphics");
    graphics->addActions({m_traceAction, m_flashAction, m_propertiesAction});

    m_windowMenu = menuBar()->addMenu("&Window");
    m_windowMenu->setObjectName("windowMenu");
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowMenu);
    UpdateWindowMenu();

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(m_aboutAction);
    m_documentMenus = {edit, filter, graphics, m_windowMenu};
}

void CMainFrame::CreateToolBar() {
    QToolBar* bar = addToolBar("Standard");
    bar->setObjectName("Standard");
    bar->setIconSize(QSize(24, 24));
    bar->addActions({m_newAction, m_openAction, m_saveAsAction, m_reloadAction});
    bar->addSeparator();
    m_cutAction->setIcon(ThemeIcon("edit-cut"));
    m_copyAction->setIcon(ThemeIcon("edit-copy"));
    m_pasteAction->setIcon(ThemeIcon("edit-paste"));
    m_deleteAction->setIcon(ThemeIcon("edit-delete"));
    bar->addActions({m_cutAction, m_copyAction, m_pasteAction, m_deleteAction});
    bar->addSeparator();
    bar->addActions({m_phaseFilterAction, m_compositionFilterAction, m_chargeFilterAction,
                     m_filterOptionsAction});
    bar->addSeparator();
    m_find = new CFindCtrl(bar);
    m_find->setToolTip("Find a species by name");
    bar->addWidget(m_find);
    bar->addSeparator();
    bar->addActions({m_flashAction, m_traceAction});
    connect(m_find, &CFindCtrl::FindRequest, this, &CMainFrame::OnFind);
    auto* eraser = new StatusTipEraser(bar);
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        button->installEventFilter(eraser);
    connect(m_toolbarAction, &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::CreateStatusBar() {
    m_caretPane = new QLabel("Line:  Pos:", this);
    m_speciesPane = new QLabel("Species count", this);
    m_temperaturePane = new QLabel("Current temperature ", this);
    m_caretPane->setMinimumWidth(100);
    m_speciesPane->setMinimumWidth(220);
    m_temperaturePane->setMinimumWidth(170);
    for (QLabel* pane : {m_caretPane, m_speciesPane, m_temperaturePane})
        statusBar()->addPermanentWidget(pane);
    statusBar()->showMessage("Ready");
    connect(m_statusBarAction, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

CChildFrame* CMainFrame::ActiveChild() const {
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    if (!window && !m_mdi->subWindowList().isEmpty()) window = m_mdi->subWindowList().last();
    return window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
}

QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> children;
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(window->widget())) children << child;
    return children;
}

QList<CMorvaneDoc*> CMainFrame::Documents() const {
    QList<CMorvaneDoc*> documents;
    for (CChildFrame* child : Children())
        if (!documents.contains(&child->Document())) documents << &child->Document();
    return documents;
}

bool CMainFrame::OpenFile(const QString& path) {
    // The main frame keeps the document; its windows come and go (New Window, Close).
    auto* document = new CMorvaneDoc(*m_prompter, this);
    auto* child = new CChildFrame(document, m_clipboard, m_dialogs);
    if (!document->OnOpenDocument(path.toStdString())) {
        delete child;
        delete document;
        return false;
    }
    // A save that reopens the document under another name renames its windows at once.
    connect(document, &CMorvaneDoc::PathChanged, this,
            [this, document] { UpdateTitles(document); });
    // A load that failed (the user was told why) leaves nothing to show, so its windows go; only
    // a file that loaded earns a place among the recent files.
    connect(document, &CMorvaneDoc::LoadFinished, this, [this, document] {
        const QString loaded =
            QFileInfo(QString::fromStdString(document->GetPath())).absoluteFilePath();
        if (document->LoadFailed()) {
            ForgetRecent(loaded);
            CloseWindowsOf(document);
        } else {
            AddRecent(loaded);
        }
    });
    // What a load used for a while (the file's text, the previous load's views) goes back to the
    // system, so that reload after reload the resident set stays where it was.
    connect(document, &CMorvaneDoc::LoadFinished, this, [] { ProcessHeap::GiveBackFreed(); });
    AddChild(child);
    UpdateCommands();
    return true;
}

CChildFrame* CMainFrame::OpenSpecies(const CSpeciesDBEx& species, const QString& path) {
    auto* document = new CMorvaneDoc(*m_prompter, this);
    auto* child = new CChildFrame(document, m_clipboard, m_dialogs);
    connect(document, &CMorvaneDoc::PathChanged, this,
            [this, document] { UpdateTitles(document); });
    AddChild(child);
    document->OpenSpecies(species, path.toStdString());
    UpdateCommands();
    return child;
}

CChildFrame* CMainFrame::NewWindow() {
    CChildFrame* active = ActiveChild();
    if (!active) return nullptr;
    auto* child = new CChildFrame(&active->Document(), m_clipboard, m_dialogs);
    AddChild(child);
    UpdateCommands();
    return child;
}

void CMainFrame::AddChild(CChildFrame* child) {
    connect(child, &CChildFrame::MRVM_UPDATE_GRAPHIC_WINDOW, m_graphicWnd,
            [this](int wParam, const ChartDataRecord* record) {
                m_graphicWnd->ShowData(record, wParam != 0);
            });
    connect(child, &CChildFrame::MRVM_MOVE_GRAPHIC_WINDOW, m_graphicWnd, &CGraphicWnd::Move);
    connect(child, &CChildFrame::CommandStateChanged, this, &CMainFrame::UpdateCommands);
    connect(child, &CChildFrame::Closing, this, &CMainFrame::OnChildClosing);
    CSpecieListView::PopupCommands commands;
    commands.copy = m_copyAction;
    commands.cut = m_cutAction;
    commands.remove = m_deleteAction;
    commands.paste = m_pasteAction;
    commands.reagent = m_reagentAction;
    commands.product = m_productAction;
    commands.exportTables = m_exportAction;
    commands.namesList = m_namesListAction;
    child->SpeciesList().SetPopupCommands(commands);
    QMdiSubWindow* window = m_mdi->addSubWindow(child);
    // The window's own menu answers Ctrl+F4 only while it sits in the menu bar (maximized); the
    // main window's Close answers it always, and alone.
    for (QAction* action : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(QKeySequence("Ctrl+F4")) > 0) action->setShortcuts(keys);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    UpdateTitles(&child->Document());
    window->showMaximized();
}

void CMainFrame::OnChildClosing(CChildFrame* child) {
    CMorvaneDoc* document = &child->Document();
    for (CChildFrame* other : Children())
        if (other != child && &other->Document() == document) {
            UpdateTitles(document, child);
            return;
        }
    // The last window: a load still running is given up (a question it waits on is closed),
    // the colour file is written, and the document goes once its views have gone.
    document->CancelLoad();
    document->OnCloseDocument();
    connect(child, &QObject::destroyed, document, &QObject::deleteLater);
    // The heap is laid out to keep what is freed, for the speed of the next load; what a closed
    // document held goes back to the system.
    connect(document, &QObject::destroyed, this, [] { ProcessHeap::GiveBackFreed(); });
}

QList<QMdiSubWindow*> CMainFrame::WindowsOf(const CMorvaneDoc* document,
                                            const CChildFrame* leaving) const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window->widget());
        if (child && child != leaving && &child->Document() == document) windows << window;
    }
    return windows;
}

void CMainFrame::CloseWindowsOf(CMorvaneDoc* document) {
    for (QMdiSubWindow* window : WindowsOf(document)) window->close();
}

void CMainFrame::UpdateTitles(CMorvaneDoc* document, CChildFrame* leaving) {
    const QList<QMdiSubWindow*> windows = WindowsOf(document, leaving);
    const QString title = QString::fromStdString(document->GetTitle());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setWindowTitle(windows.size() == 1 ? title
                                                       : QString("%1:%2").arg(title).arg(i + 1));
}

void CMainFrame::UpdateWindowMenu() {
    m_windowMenu->clear();
    m_windowMenu->addActions(
        {m_newWindowAction, m_cascadeAction, m_tileAction, m_arrangeIconsAction});
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (windows.isEmpty()) return;
    m_windowMenu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        const QString text = i < 9 ? QString("&%1 %2").arg(i + 1).arg(window->windowTitle())
                                   : QString("%1 %2").arg(i + 1).arg(window->windowTitle());
        QAction* action = m_windowMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        action->setStatusTip("Activate this window");
        connect(action, &QAction::triggered, m_mdi,
                [this, window] { m_mdi->setActiveSubWindow(window); });
    }
}

void CMainFrame::ArrangeIcons() {
    // Minimized windows side by side along the bottom, left to right in the order they were
    // opened; a row that is full continues above.
    const QRect area = m_mdi->viewport()->rect();
    int x = area.left();
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || window->isHidden()) continue;
        const QSize size = window->size();
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

void CMainFrame::AddRecent(const QString& path) {
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > kRecentFiles) m_recent.removeLast();
    QSettings().setValue("Recent File List/Files", m_recent);
    UpdateRecentMenu();
}

void CMainFrame::ForgetRecent(const QString& path) {
    if (m_recent.removeAll(path) == 0) return;
    QSettings().setValue("Recent File List/Files", m_recent);
    UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
    m_recentMenu->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        QAction* action = m_recentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(path));
        action->setStatusTip("Open this document");
        // A file that can no longer be opened leaves the list, as one whose load fails does.
        connect(action, &QAction::triggered, this, [this, path] {
            if (!OpenFile(path)) ForgetRecent(path);
        });
    }
    m_recentMenu->setEnabled(!m_recent.isEmpty());
}

QString CMainFrame::OpenFilter() {
    // The layouts that loaded plug-ins read are databases too, and are listed under their own
    // names as well.
    QStringList patterns = QString(kDatabasePatterns).split(' ');
    QStringList types;
    for (const LoadedPlugin& plugin : PluginManager::Application().Loaded()) {
        if (plugin.fileTypes.empty()) continue;
        types << QString::fromStdString(plugin.fileTypes);
        // Both cases: the desktop's own file dialog, where there is one, matches them as
        // written, and Burcat's file is BURCAT.THR.
        for (const std::string& pattern : FileTypeFilter::Patterns(plugin.fileTypes))
            for (const QString& added : {QString::fromStdString(pattern).toLower(),
                                         QString::fromStdString(pattern).toUpper()})
                if (!patterns.contains(added)) patterns << added;
    }
    return (QStringList("Databases (" + patterns.join(' ') + ")") + types +
            QStringList("All files (*)"))
        .join(";;");
}

void CMainFrame::OnOpen() {
    for (const QString& path : m_dialogs.OpenFileNames(this, "Open", OpenFilter())) OpenFile(path);
}

void CMainFrame::OnFind(const QString& text) {
    if (CChildFrame* child = ActiveChild()) child->Find(text);
}

void CMainFrame::OnCompare() {
    QList<CCompareBasesDlg::Base> bases;
    for (CMorvaneDoc* document : Documents())
        bases.push_back({QString::fromStdString(document->GetTitle()), &document->GetDatabase()});
    if (bases.size() < 2) return;
    CCompareBasesDlg dialog(bases, m_dialogs, this);
    dialog.exec();
}

void CMainFrame::OnSettings() {
    CSettingsDlg dialog(CMorvaneDoc::Settings(), this);
    if (dialog.exec() == QDialog::Accepted) CMorvaneDoc::SetSettings(dialog.Result());
}

void CMainFrame::OnPlugins() {
    // Not modal: the list only informs, and nothing waits on it.
    auto* dialog = new CPluginsDlg(PluginMessages(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
}

void CMainFrame::OnAbout() {
    m_dialogs.Message(this, "About Morvane",
                      "Morvane v." MORVANE_VERSION
                      "\n\nA viewer for thermodynamic databases of chemical species.",
                      IUserDialogs::Program);
}

void CMainFrame::BringToFront() {
    if (isMinimized()) showMaximized();
    show();
    raise();
    activateWindow();
}

void CMainFrame::UpdateCommands() {
    if (!m_mdi) return;
    CChildFrame* child = ActiveChild();
    const bool document = child != nullptr;
    for (QMenu* menu : m_documentMenus) menu->menuAction()->setVisible(document);
    for (QAction* action : {m_reloadAction, m_closeAction, m_saveAsAction, m_traceAction,
                            m_flashAction, m_exportAction, m_namesListAction, m_checkDatabaseAction,
                            m_newWindowAction, m_cascadeAction, m_tileAction, m_arrangeIconsAction})
        action->setEnabled(document);
    m_find->setEnabled(document);
    // Two databases to compare, neither of them still loading.
    int loaded = 0;
    for (CMorvaneDoc* d : Documents()) loaded += !d->IsLoading();
    m_compareAction->setEnabled(loaded >= 2);
    m_compareValuesAction->setEnabled(loaded >= 2);
    CSpecieListView* list = child ? &child->SpeciesList() : nullptr;
    const bool selection = list && list->HasSelection();
    for (QAction* action : {m_cutAction, m_copyAction, m_deleteAction})
        action->setEnabled(selection);
    m_refitAction->setEnabled(selection);
    m_pasteAction->setEnabled(document && m_clipboard.GetCount() > 0);
    // The filter parts need rows to work on; No Filters brings back rows a filter hid.
    const bool rows = list && list->Model().rowCount() > 0;
    for (QAction* action : {m_phaseFilterAction, m_compositionFilterAction, m_chargeFilterAction,
                            m_filterOptionsAction})
        action->setEnabled(rows);
    m_noFiltersAction->setEnabled(list && list->IsFiltered());
    m_phaseFilterAction->setChecked(list && list->Filter().phaseOn);
    m_compositionFilterAction->setChecked(list && list->Filter().compositionOn);
    m_chargeFilterAction->setChecked(list && list->Filter().chargeOn);
    // The chart window floats over the plots only while a reaction is being looked at.
    m_graphicWnd->SetShowAllowed(child && isVisible() &&
                                 child->Tabs().currentIndex() == CChildFrame::TAB_REACTIONS);
    CGraphView* plot = child ? child->ActivePlot() : nullptr;
    m_propertiesAction->setEnabled(plot && plot->Chart());
    if (child) {
        const int mode = child->Document().GetSelectionMode();
        m_traceAction->setChecked(mode == 1);
        m_flashAction->setChecked(mode == 0);
        m_temperaturePane->setText(child->TemperatureText());
        m_caretPane->setText(child->CaretPaneText());
        m_speciesPane->setText(child->SpeciesPaneText());
    } else {
        m_caretPane->clear();
        m_speciesPane->clear();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Every window closes, a load still running included (it is given up).
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateCommands();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) UpdateCommands();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The chart window keeps its place beside the main window, wherever the user put it.
    if (m_graphicWnd && isVisible()) m_graphicWnd->MoveBy(event->pos() - event->oldPos());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}
