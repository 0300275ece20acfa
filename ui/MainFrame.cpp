/*
 * Puts together the main window and keeps everything around its document windows in step with the
 * one in front. A file reaches OpenFile from the Open dialog, the recent list, a drop or the
 * application object; it gets a document and a child window, and AddChild wires that window up and
 * puts it into the MDI area. Signals from windows, views, clipboard and loads then arrive as
 * source flags, and the command table refreshes the commands that depend on those sources.
 * Documents belong to the main frame, may be shared by several windows and end with their last
 * one. A null m_mdi marks that the window is being torn down, and handlers that late signals can
 * reach test it first.
 */
#include "ui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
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
#include "plots/GraphicWnd.h"
#include "plots/IUserDialogs.h"
#include "ui/ChildFrame.h"
#include "ui/CommandTable.h"
#include "ui/CompareBasesDlg.h"
#include "ui/FindCtrl.h"
#include "ui/Pictures.h"
#include "ui/PluginLoading.h"
#include "ui/PluginsDlg.h"
#include "ui/SettingsDlg.h"
#include "ui/SpecieListView.h"
#include "ui/SpeciesClipboard.h"
#include "ui/StatusTipEraser.h"
#include "ui/UiPrompter.h"

namespace {

// Split at single spaces by OpenFilter, so no pattern may contain a space and no two spaces may
// follow each other.
const char kDatabasePatterns[] = "*.dat *.txt *.thdb *.inp *.bin *.tdb *.yaml *.yml";

}  // namespace

// The order matters: the command table must exist before the menus and bars, which look up their
// actions in it, and the recent list must be read before CreateMenus fills its submenu.
// UpdateCommands comes last because it touches the find box, the panes, the document menus and the
// chart window.
CMainFrame::CMainFrame(IUserDialogs& dialogs, CSpeciesDBEx& clipboard, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_clipboard(new CSpeciesClipboard(clipboard, this)) {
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

    // Cuts a longer stored list to the first eight entries, the limit that AddRecent keeps from
    // then on.
    m_recent = QSettings().value("Recent File List/Files").toStringList().mid(0, kRecentFiles);
    m_commands = new CCommandTable(*this);
    // An action's shortcut works only while the action belongs to some widget. nextPane and
    // previousPane are put into no menu or toolbar here, so the window itself has to carry them.
    addActions(Actions({"nextPane", "previousPane", "reagent", "product"}));
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_graphicWnd = new CGraphicWnd(this);
    m_graphicWnd->SetDialogs(&m_dialogs);

    // The front changes too as the window in front closes, and a document may go with it.
    connect(m_mdi, &QMdiArea::subWindowActivated, this,
            [this] { OnActiveWindowChanged(CCommandTable::LOADS); });
    connect(m_clipboard, &CSpeciesClipboard::Changed, this,
            [this] { CommandSourceChanged(CCommandTable::CLIPBOARD); });
    // Properties... works on the plot with the focus, wherever the focus goes; no other command
    // depends on the focus.
    connect(qApp, &QApplication::focusChanged, this,
            [this] { CommandSourceChanged(CCommandTable::FOCUS); });
    // No signal has arrived yet, so this first pass reads every source and sets the state of an
    // empty window.
    UpdateCommands();
}

CMainFrame::~CMainFrame() {
    // The focus moves as the children go, after this part of the window is gone already.
    disconnect(qApp, nullptr, this, nullptr);
    // The document windows go first: a document giving up its load still talks to the prompter.
    QMdiArea* area = m_mdi;
    // Set to null before the delete, because the dying windows still emit signals. The tests of
    // m_mdi in CommandSourceChanged, OnActiveWindowChanged, AllowChart and the lambdas of
    // FollowChild then keep them from asking a half-destroyed area for its active window.
    m_mdi = nullptr;
    delete area;
}

// The name must be one the table knows; the assertion that checks this is active in debug builds
// only.
QAction& CMainFrame::Action(const QString& name) const {
    QAction* action = m_commands->Action(name.toUtf8().constData());
    Q_ASSERT(action);
    return *action;
}

QList<QAction*> CMainFrame::Actions(std::initializer_list<const char*> names) const {
    QList<QAction*> actions;
    for (const char* name : names) actions << m_commands->Action(name);
    return actions;
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addActions(
        Actions({"new", "open", "reload", "close", "saveAs", "compare", "compareValues"}));
    file->addSeparator();
    m_recentMenu = file->addMenu("Recent Files");
    file->addSeparator();
    file->addAction(&Action("exit"));
    UpdateRecentMenu();

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addActions(Actions({"cut", "copy", "paste", "delete"}));
    edit->addSeparator();
    QMenu* setAs = edit->addMenu("Set as");
    setAs->addActions(Actions({"reagent", "product"}));
    edit->addActions(Actions({"export", "namesList"}));
    edit->addSeparator();
    edit->addActions(Actions({"checkDatabase", "refitNasa7"}));

    QMenu* view = menuBar()->addMenu("&View");
    view->addActions(Actions({"toolbar", "statusBar"}));
    view->addSeparator();
    view->addActions(Actions({"settings", "plugins"}));

    QMenu* filter = menuBar()->addMenu("Filter");
    filter->addActions(Actions({"noFilters", "phaseFilter", "compositionFilter", "chargeFilter"}));
    filter->addSeparator();
    filter->addAction(&Action("filterOptions"));

    QMenu* graphics = menuBar()->addMenu("Graphics");
    graphics->addActions(Actions({"trace", "flash", "properties"}));

    m_windowMenu = menuBar()->addMenu("&Window");
    m_windowMenu->setObjectName("windowMenu");
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowMenu);
    // Fills in the fixed commands at once; from then on aboutToShow rebuilds the menu each time it
    // opens, so new titles and windows need no update of their own.
    UpdateWindowMenu();

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(&Action("about"));
    // These menus make sense only with a document, and OnActiveWindowChanged hides them without
    // one. File, View and Help stay out of the list and so stay visible.
    m_documentMenus = {edit, filter, graphics, m_windowMenu};
}

void CMainFrame::CreateToolBar() {
    QToolBar* bar = addToolBar("Standard");
    bar->setObjectName("Standard");
    bar->setIconSize(QSize(24, 24));
    bar->addActions(Actions({"new", "open", "saveAs", "reload"}));
    bar->addSeparator();
    bar->addActions(Actions({"cut", "copy", "paste", "delete"}));
    bar->addSeparator();
    bar->addActions(Actions({"phaseFilter", "compositionFilter", "chargeFilter", "filterOptions"}));
    bar->addSeparator();
    m_find = new CFindCtrl(bar);
    m_find->setToolTip("Find a species by name");
    bar->addWidget(m_find);
    bar->addSeparator();
    bar->addActions(Actions({"flash", "trace"}));
    connect(m_find, &CFindCtrl::FindRequest, this, &CMainFrame::OnFind);
    auto* eraser = new StatusTipEraser(bar);
    // Has to follow the last addActions: findChildren returns only the buttons that exist by now,
    // and a button added later would go without the filter.
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        button->installEventFilter(eraser);
    connect(&Action("toolbar"), &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::CreateStatusBar() {
    m_caretPane = new QLabel("Line:  Pos:", this);
    m_speciesPane = new QLabel("Species count", this);
    m_temperaturePane = new QLabel("Current temperature ", this);
    m_caretPane->setMinimumWidth(100);
    m_speciesPane->setMinimumWidth(220);
    m_temperaturePane->setMinimumWidth(170);
    // Permanent widgets sit at the right end and are not covered by temporary messages such as the
    // status tips.
    for (QLabel* pane : {m_caretPane, m_speciesPane, m_temperaturePane})
        statusBar()->addPermanentWidget(pane);
    statusBar()->showMessage("Ready");
    connect(&Action("statusBar"), &QAction::toggled, statusBar(), &QWidget::setVisible);
}

CChildFrame* CMainFrame::ActiveChild() const {
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    // Qt reports no active subwindow while focus lies outside this main window, for example in
    // another program. The last window in creation order then stands in: with A, B and C open and
    // none active, the result is C.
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
    // With windows on A, B and A again, the result is A, B: a document is placed by its first
    // window and later ones are skipped.
    for (CChildFrame* child : Children())
        if (!documents.contains(&child->Document())) documents << &child->Document();
    return documents;
}

// True means only that the document accepted the path. Whether the content could be read is known
// when LoadFinished arrives, and a failure then closes the windows again.
bool CMainFrame::OpenFile(const QString& path) {
    // The main frame keeps the document; its windows come and go (New Window, Close).
    auto* document = new CMorvaneDoc(*m_prompter, this);
    auto* child = new CChildFrame(document, *m_clipboard, m_dialogs);
    if (!document->OnOpenDocument(path.toStdString())) {
        // The window was built on the document, so it goes first. Neither has been put into the
        // area yet, so a plain delete is enough.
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
        // Taken from the document rather than from the path argument, because this handler stays
        // connected for later loads and the document may have changed its path by then. The
        // absolute form gives one file the same entry whatever the working directory.
        const QString loaded =
            QFileInfo(QString::fromStdString(document->GetPath())).absoluteFilePath();
        if (document->LoadFailed()) {
            ForgetRecent(loaded);
            CloseWindowsOf(document);
        } else {
            AddRecent(loaded);
        }
    });
    // Connects only after OnOpenDocument has run, so a LoadStarted emitted inside it would go
    // unheard; AddChild refreshes the LOADS commands right afterwards and picks that state up.
    FollowLoads(document);
    AddChild(child);
    return true;
}

// Unlike OpenFile, this connects no LoadFinished handler for the recent list, so loads of this
// document neither enter nor leave that list and a failed one closes nothing here.
CChildFrame* CMainFrame::OpenSpecies(const CSpeciesDBEx& species, const QString& path) {
    auto* document = new CMorvaneDoc(*m_prompter, this);
    auto* child = new CChildFrame(document, *m_clipboard, m_dialogs);
    connect(document, &CMorvaneDoc::PathChanged, this,
            [this, document] { UpdateTitles(document); });
    FollowLoads(document);
    AddChild(child);
    // Filled last, when the window is in the area and its signals are connected, so that the views
    // and commands hear of the new content.
    document->OpenSpecies(species, path.toStdString());
    return child;
}

CChildFrame* CMainFrame::NewWindow() {
    CChildFrame* active = ActiveChild();
    if (!active) return nullptr;
    // Shares the active document instead of loading it again. The document's own connections were
    // made when it was opened, so only the window is wired up here.
    auto* child = new CChildFrame(&active->Document(), *m_clipboard, m_dialogs);
    AddChild(child);
    return child;
}

// Common last step of OpenFile, OpenSpecies and NewWindow. The signals are connected before the
// window is shown, so nothing that showing it sets off is missed.
void CMainFrame::AddChild(CChildFrame* child) {
    connect(child, &CChildFrame::MRVM_UPDATE_GRAPHIC_WINDOW, m_graphicWnd,
            [this](int wParam, const ChartDataRecord* record) {
                m_graphicWnd->ShowData(record, wParam != 0);
            });
    connect(child, &CChildFrame::MRVM_MOVE_GRAPHIC_WINDOW, m_graphicWnd, &CGraphicWnd::Move);
    connect(child, &CChildFrame::Closing, this, &CMainFrame::OnChildClosing);
    FollowChild(child);
    // The list's popup menu gets the same QAction objects as the menu bar and toolbar, so the
    // enabled state set by the command table holds in all three places.
    CSpecieListView::PopupCommands commands;
    commands.copy = &Action("copy");
    commands.cut = &Action("cut");
    commands.remove = &Action("delete");
    commands.paste = &Action("paste");
    commands.reagent = &Action("reagent");
    commands.product = &Action("product");
    commands.exportTables = &Action("export");
    commands.namesList = &Action("namesList");
    child->SpeciesList().SetPopupCommands(commands);
    // The area wraps the child in a QMdiSubWindow that becomes its parent, so destroying the
    // subwindow destroys the child with it.
    QMdiSubWindow* window = m_mdi->addSubWindow(child);
    // The window's own menu answers Ctrl+F4 only while it sits in the menu bar (maximized); the
    // main window's Close answers it always, and alone.
    for (QAction* action : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(QKeySequence("Ctrl+F4")) > 0) action->setShortcuts(keys);
    }
    // The clean-up hangs on destroyed signals, here and in OnChildClosing, so closing has to
    // destroy the window rather than merely hide it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Gone, it leaves another window in front, or none, and maybe a document fewer.
    connect(window, &QObject::destroyed, this,
            [this] { OnActiveWindowChanged(CCommandTable::LOADS); });
    // Has to follow addSubWindow, as the titles are counted from the windows in the area. A second
    // window on "a.dat" turns the first title into "a.dat:1" and gets "a.dat:2" itself.
    UpdateTitles(&child->Document());
    window->showMaximized();
    // While the main window is not the active one the new window is in front without being
    // activated, and so without a signal.
    OnActiveWindowChanged(CCommandTable::LOADS);
}

// Each signal is translated into the command sources it affects and dropped unless this child is
// in front. What is dropped is not lost: OnActiveWindowChanged refreshes the commands when the
// child comes forward.
void CMainFrame::FollowChild(CChildFrame* child) {
    // The news of a window that is not in front change nothing shown.
    const auto changed = [this, child](unsigned sources) {
        if (m_mdi && child == ActiveChild()) m_commands->Refresh(sources);
    };
    // The connections below bind to the list's current model and selection model. Both must be set
    // by now, and a model put in later would not be followed.
    CSpecieListView& list = child->SpeciesList();
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [changed] { changed(CCommandTable::SELECTION); });
    // A reset drops the rows' selection without a word of its own.
    connect(list.model(), &QAbstractItemModel::modelReset, this,
            [changed] { changed(CCommandTable::ROWS | CCommandTable::SELECTION); });
    connect(list.model(), &QAbstractItemModel::rowsInserted, this,
            [changed] { changed(CCommandTable::ROWS); });
    // Selected rows may be among those removed, so the selection counts as changed too.
    connect(list.model(), &QAbstractItemModel::rowsRemoved, this,
            [changed] { changed(CCommandTable::ROWS | CCommandTable::SELECTION); });
    connect(&list, &CSpecieListView::FilterChanged, this,
            [changed] { changed(CCommandTable::FILTER); });
    // The document can outlive this window when others show it, and this connection lives on with
    // it. The captured child is then only compared with ActiveChild and must not be dereferenced
    // here.
    connect(&child->Document(), &CMorvaneDoc::Update, this, [changed](const PlotHint& hint) {
        if (hint.code == HINT_SELECTION_MODE) changed(CCommandTable::SELECTION_MODE);
    });
    connect(child, &CChildFrame::StatusChanged, this, [this, child] {
        if (m_mdi && child == ActiveChild()) UpdatePanes();
    });
    connect(child, &CChildFrame::MRVM_VIEW_TAB_CHANGED, m_graphicWnd, [this, child] {
        if (m_mdi && child == ActiveChild()) AllowChart();
    });
}

// Call once for each document, not for each window, or every load would refresh the commands
// several times. Both ends of a load matter, since a document stops counting as loaded and starts
// again.
void CMainFrame::FollowLoads(CMorvaneDoc* document) {
    for (auto signal : {&CMorvaneDoc::LoadStarted, &CMorvaneDoc::LoadFinished})
        connect(document, signal, this, [this] { CommandSourceChanged(CCommandTable::LOADS); });
}

void CMainFrame::OnChildClosing(CChildFrame* child) {
    CMorvaneDoc* document = &child->Document();
    for (CChildFrame* other : Children())
        if (other != child && &other->Document() == document) {
            // The closing window is still in the area at this point, so it is passed as the one to
            // leave out: of "a:1" and "a:2", the survivor becomes plain "a".
            UpdateTitles(document, child);
            return;
        }
    // The last window: a load still running is given up (a question it waits on is closed),
    // the colour file is written, and the document goes once its views have gone.
    document->CancelLoad();
    document->OnCloseDocument();
    // destroyed comes from the QObject base, after the child's own destructor has finished with
    // the document. deleteLater then waits for the event loop, so code still running on the
    // document can return first.
    connect(child, &QObject::destroyed, document, &QObject::deleteLater);
}

QList<QMdiSubWindow*> CMainFrame::WindowsOf(const CMorvaneDoc* document,
                                            const CChildFrame* leaving) const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(window->widget());
        // Windows belong together when they refer to the same document object; two documents
        // opened from one path stay apart.
        if (child && child != leaving && &child->Document() == document) windows << window;
    }
    return windows;
}

void CMainFrame::CloseWindowsOf(CMorvaneDoc* document) {
    // Works on a list of its own, so windows leaving the area do not disturb the loop. It may run
    // inside the document's own LoadFinished signal, which is possible because the document is
    // deleted later and not during the close.
    for (QMdiSubWindow* window : WindowsOf(document)) window->close();
}

void CMainFrame::UpdateTitles(CMorvaneDoc* document, CChildFrame* leaving) {
    const QList<QMdiSubWindow*> windows = WindowsOf(document, leaving);
    const QString title = QString::fromStdString(document->GetTitle());
    // Numbers are given afresh each time and do not stay with a window: when the second of three
    // closes, "a:3" becomes "a:2".
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setWindowTitle(windows.size() == 1 ? title
                                                       : QString("%1:%2").arg(title).arg(i + 1));
}

void CMainFrame::UpdateWindowMenu() {
    // Deletes the window entries, which the menu owns, while the command actions added next are
    // only taken out and stay usable.
    m_windowMenu->clear();
    m_windowMenu->addActions(Actions({"newWindow", "cascade", "tile", "arrangeIcons"}));
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (windows.isEmpty()) return;
    m_windowMenu->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // Only the first nine entries get a digit as mnemonic. For the tenth, "&10" would
        // underline the 1 and clash with the first entry.
        const QString text = i < 9 ? QString("&%1 %2").arg(i + 1).arg(window->windowTitle())
                                   : QString("%1 %2").arg(i + 1).arg(window->windowTitle());
        QAction* action = m_windowMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        action->setStatusTip("Activate this window");
        // The captured pointer is good only as long as its window lives; the rebuild before each
        // opening of the menu replaces entries of windows that have gone.
        connect(action, &QAction::triggered, m_mdi,
                [this, window] { m_mdi->setActiveSubWindow(window); });
    }
}

void CMainFrame::ArrangeIcons() {
    // Minimized windows side by side along the bottom, left to right in the order they were
    // opened; a row that is full continues above.
    const QRect area = m_mdi->viewport()->rect();
    int x = area.left();
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge below
    // it; area.right() is treated the same way further down.
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || window->isHidden()) continue;
        const QSize size = window->size();
        // In an 800 by 600 area, windows of 300 by 30 go to x 0 and 300 at y 570. The third would
        // end at 900, so it starts a new row at x 0, y 540. The test against the left edge lets a
        // window wider than the area have its row without first leaving an empty one.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        // The tallest window of the row decides how far up the next row starts, so rows do not
        // overlap.
        rowHeight = std::max(rowHeight, size.height());
    }
}

// Removing before prepending moves a known file to the front instead of listing it twice: C added
// to A, B, C gives C, A, B. A ninth file pushes out the oldest, and the list is stored at once
// rather than at exit.
void CMainFrame::AddRecent(const QString& path) {
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > kRecentFiles) m_recent.removeLast();
    QSettings().setValue("Recent File List/Files", m_recent);
    UpdateRecentMenu();
}

void CMainFrame::ForgetRecent(const QString& path) {
    // A path that is not listed costs neither a write to the settings nor a rebuild of the menu.
    if (m_recent.removeAll(path) == 0) return;
    QSettings().setValue("Recent File List/Files", m_recent);
    UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
    m_recentMenu->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        // With at most eight entries the number is a single digit, so each one can serve as a
        // mnemonic.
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
        // An empty type would leave a blank entry in the dialog's list.
        if (plugin.fileTypes.empty()) continue;
        // The plug-in's text becomes an entry of its own, while its patterns also join the common
        // first entry. A pattern "*.thr" adds "*.thr" and "*.THR" there; "*.dat", already listed,
        // adds only "*.DAT".
        types << QString::fromStdString(plugin.fileTypes);
        // Both cases: the desktop's own file dialog, where there is one, matches them as
        // written, and Burcat's file is BURCAT.THR.
        for (const std::string& pattern : FileTypeFilter::Patterns(plugin.fileTypes))
            for (const QString& added : {QString::fromStdString(pattern).toLower(),
                                         QString::fromStdString(pattern).toUpper()})
                if (!patterns.contains(added)) patterns << added;
    }
    // Qt's file dialogs separate filters by ";;" and the patterns inside the parentheses by
    // spaces. The databases come first.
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
    // Counts documents and not windows, so two windows on one file do not make a pair to compare.
    // Each entry points at the document's own database, which has to exist until the dialog
    // returns.
    for (CMorvaneDoc* document : Documents())
        bases.push_back({QString::fromStdString(document->GetTitle()), &document->GetDatabase()});
    if (bases.size() < 2) return;
    CCompareBasesDlg dialog(bases, m_dialogs, this);
    dialog.exec();
}

void CMainFrame::OnSettings() {
    CSettingsDlg dialog(CMorvaneDoc::Settings(), this);
    // The dialog hands over a result of its own, so the program's settings change only when it is
    // accepted.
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
    // Comes back maximized whatever its size was before it was minimised.
    if (isMinimized()) showMaximized();
    show();
    raise();
    activateWindow();
}

void CMainFrame::CommandSourceChanged(unsigned sources) {
    // The windows go first as the main window goes: nothing is read from them then.
    if (m_mdi) m_commands->Refresh(sources);
}

void CMainFrame::OnActiveWindowChanged(unsigned alsoChanged) {
    if (!m_mdi) return;
    CChildFrame* child = ActiveChild();
    // The entry in the menu bar is the menu's action; the visibility of the QMenu itself is that
    // of the opened popup.
    for (QMenu* menu : m_documentMenus) menu->menuAction()->setVisible(child != nullptr);
    m_find->setEnabled(child != nullptr);
    // Sources are bit flags, so one refresh can cover the change of window and whatever else
    // changed with it.
    m_commands->Refresh(CCommandTable::ACTIVE_WINDOW | alsoChanged);
    UpdatePanes();
    AllowChart();
}

void CMainFrame::UpdatePanes() {
    if (CChildFrame* child = ActiveChild()) {
        m_temperaturePane->setText(child->TemperatureText());
        m_caretPane->setText(child->CaretPaneText());
        m_speciesPane->setText(child->SpeciesPaneText());
    } else {
        // Without a window the caret and species panes go blank, while the temperature pane keeps
        // its last text.
        m_caretPane->clear();
        m_speciesPane->clear();
    }
}

void CMainFrame::AllowChart() {
    CChildFrame* child = m_mdi ? ActiveChild() : nullptr;
    // isVisible() is false until the main window is first shown, so a document opened before that
    // cannot bring up the chart; showEvent asks again.
    m_graphicWnd->SetShowAllowed(isVisible() && child &&
                                 child->Tabs().currentIndex() == CChildFrame::TAB_REACTIONS);
}

void CMainFrame::UpdateCommands() {
    if (!m_mdi) return;
    OnActiveWindowChanged(CCommandTable::ALL_SOURCES);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Every window closes, a load still running included (it is given up).
    m_mdi->closeAllSubWindows();
    // A window that refuses to close is still in the list, and the main window then stays open as
    // well.
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    AllowChart();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The chart window keeps its place beside the main window, wherever the user put it.
    if (m_graphicWnd && isVisible()) m_graphicWnd->MoveBy(event->pos() - event->oldPos());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt delivers no drop. Any URL is let through here; dropEvent picks
    // out the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Each local file gets a window of its own, and one that cannot be opened does not stop the
    // rest.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}
