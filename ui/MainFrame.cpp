#include "ui/MainFrame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "plots/GraphView.h"
#include "plots/GraphicWnd.h"
#include "ui/ChildFrame.h"
#include "ui/CompareBasesDlg.h"
#include "ui/FindCtrl.h"
#include "ui/IUserDialogs.h"
#include "ui/PluginLoading.h"
#include "ui/PluginsDlg.h"
#include "ui/SettingsDlg.h"
#include "ui/SpecieListView.h"
#include "ui/StatusTipEraser.h"
#include "ui/UiPrompter.h"

namespace {

const char kOpenFilter[] = "Databases (*.dat *.txt *.thdb *.inp *.bin *.tdb);;All files (*)";

// The desktop theme's icon of that standard name; the program's own where the theme has none.
QIcon ThemeIcon(const QString& name) {
    return QIcon::fromTheme(name, QIcon(":/icons/" + name + ".svg"));
}

}  // namespace

// The resources live in a static library, whose linker keeps them only when they are asked for.
static void InitResources() {
    Q_INIT_RESOURCE(morvane);
}

CMainFrame::CMainFrame(IUserDialogs& dialogs, CSpeciesDBEx& clipboard, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_clipboard(clipboard) {
    InitResources();
    setWindowTitle("Morvane");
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

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommands);
    // Commands and panes follow the active window, as often as a person could notice.
    m_updateTimer.setInterval(200);
    connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommands);
    m_updateTimer.start();
    UpdateCommands();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::AddAction(const QString& name, const QString& text, const QString& tip,
                               const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setStatusTip(tip);
    action->setShortcuts(keys);
    m_actions[name] = action;
    return action;
}

QAction& CMainFrame::Action(const QString& name) const {
    return *m_actions.at(name);
}

void CMainFrame::CreateActions() {
    const QStyle* s = style();
    auto withList = [this](void (CSpecieListView::*command)()) {
        return [this, command] {
            if (CChildFrame* child = ActiveChild()) (child->SpeciesList().*command)();
        };
    };
    connect(AddAction("new", "&New", "Create a new database", {QKeySequence::New}),
            &QAction::triggered, this, [] { CMorvaneDoc::OnNewDocument(); });
    m_actions["new"]->setIcon(ThemeIcon("document-new"));
    connect(AddAction("open", "&Open...", "Open an existing database", {QKeySequence::Open}),
            &QAction::triggered, this, &CMainFrame::OnOpen);
    m_actions["open"]->setIcon(ThemeIcon("document-open"));
    connect(AddAction("reload", "Reload", "Reload current file", {Qt::Key_F5}), &QAction::triggered,
            this, [this] {
                if (CChildFrame* child = ActiveChild()) child->Document().OnReload();
            });
    m_actions["reload"]->setIcon(ThemeIcon("view-refresh"));
    connect(AddAction("close", "&Close", "Close the active database", {QKeySequence("Ctrl+F4")}),
            &QAction::triggered, this, [this] {
                // The current window, also while the main window itself is not the active one.
                QMdiSubWindow* window = m_mdi->activeSubWindow();
                if (!window) window = m_mdi->currentSubWindow();
                if (window) window->close();
            });
    connect(AddAction("saveAs", "Save as...", "Save database"), &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild())
            child->Document().OnSaveDatabase(child->SpeciesList().RowOrdinals());
    });
    m_actions["saveAs"]->setIcon(ThemeIcon("document-save-as"));
    connect(AddAction("compare", "Compare databases...", "Compare the species of two databases"),
            &QAction::triggered, this, &CMainFrame::OnCompare);
    connect(AddAction("exit", "E&xit", "Quit the application; prompts to save documents"),
            &QAction::triggered, this, &QWidget::close);

    connect(AddAction("cut", "Cu&t", "Cut the selection and put it on the Clipboard",
                      {QKeySequence("Ctrl+X"), QKeySequence("Shift+Delete")}),
            &QAction::triggered, this, withList(&CSpecieListView::CutSelection));
    connect(AddAction("copy", "&Copy", "Copy the selection and put it on the Clipboard",
                      {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Insert")}),
            &QAction::triggered, this, withList(&CSpecieListView::CopySelection));
    connect(AddAction("paste", "&Paste", "Insert Clipboard contents",
                      {QKeySequence("Ctrl+V"), QKeySequence("Shift+Insert")}),
            &QAction::triggered, this, withList(&CSpecieListView::PasteClipboard));
    connect(AddAction("delete", "&Delete", "Delete specie from current database",
                      {QKeySequence("Ctrl+D"), QKeySequence(Qt::Key_Delete)}),
            &QAction::triggered, this, withList(&CSpecieListView::DeleteSelection));
    connect(AddAction("reagent", "Reagent", "", {QKeySequence("Alt+R")}), &QAction::triggered, this,
            [this] {
                if (CChildFrame* child = ActiveChild()) child->SpeciesList().SendToReaction(0);
            });
    connect(AddAction("product", "Product", "", {QKeySequence("Alt+P")}), &QAction::triggered, this,
            [this] {
                if (CChildFrame* child = ActiveChild()) child->SpeciesList().SendToReaction(1);
            });
    connect(AddAction("export", "Export...", "Export tables of values"), &QAction::triggered, this,
            withList(&CSpecieListView::Export));
    connect(AddAction("namesList", "Names list...", "Write the names of the listed species"),
            &QAction::triggered, this, withList(&CSpecieListView::AskAndWriteNamesList));

    connect(AddAction("settings", "Settings...", "Change application options"), &QAction::triggered,
            this, &CMainFrame::OnSettings);
    connect(AddAction("plugins", "Plugins...", "Show the plug-ins loaded"), &QAction::triggered,
            this, &CMainFrame::OnPlugins);
    connect(AddAction("about", "&About Morvane...", ""), &QAction::triggered, this,
            &CMainFrame::OnAbout);

    auto* trace = AddAction("trace", "Trace mode", "Switch to trace selection mode.");
    auto* flash = AddAction("flash", "Flash mode", "Switch to flash selection mode.");
    for (QAction* mode : {trace, flash}) mode->setCheckable(true);
    trace->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    flash->setIcon(s->standardIcon(QStyle::SP_MediaPause));
    connect(AddAction("properties", "Properties...", "Change graphic properties."),
            &QAction::triggered, this, [this] {
                CChildFrame* child = ActiveChild();
                CGraphView* plot = child ? child->ActivePlot() : nullptr;
                if (plot) plot->RunProperties();
            });
    connect(trace, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->Document().ChangeSelectionMode(1);
    });
    connect(flash, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild()) child->Document().ChangeSelectionMode(0);
    });

    connect(AddAction("cascade", "&Cascade", "Arrange windows so they overlap"),
            &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(AddAction("tile", "&Tile", "Arrange windows as non-overlapping tiles"),
            &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    connect(AddAction("nextPane", "Next pane", "Switch to the next window pane", {Qt::Key_F6}),
            &QAction::triggered, this, [this] { focusNextChild(); });
    connect(AddAction("previousPane", "Previous pane", "Switch back to the previous window pane",
                      {QKeySequence("Shift+F6")}),
            &QAction::triggered, this, [this] { focusPreviousChild(); });
    for (const char* pane : {"nextPane", "previousPane", "reagent", "product"})
        addAction(m_actions[pane]);
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addActions({m_actions["new"], m_actions["open"], m_actions["reload"], m_actions["close"],
                      m_actions["saveAs"], m_actions["compare"]});
    file->addSeparator();
    m_recentMenu = file->addMenu("Recent Files");
    file->addSeparator();
    file->addAction(m_actions["exit"]);
    UpdateRecentMenu();

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addActions(
        {m_actions["cut"], m_actions["copy"], m_actions["paste"], m_actions["delete"]});
    edit->addSeparator();
    QMenu* setAs = edit->addMenu("Set as");
    setAs->addActions({m_actions["reagent"], m_actions["product"]});
    edit->addActions({m_actions["export"], m_actions["namesList"]});

    QMenu* view = menuBar()->addMenu("&View");
    m_actions["toolbar"] = view->addAction("&Toolbar");
    m_actions["statusBar"] = view->addAction("&Status Bar");
    view->addSeparator();
    view->addAction(m_actions["settings"]);
    view->addAction(m_actions["plugins"]);

    QMenu* graphics = menuBar()->addMenu("Graphics");
    graphics->addActions({m_actions["trace"], m_actions["flash"], m_actions["properties"]});

    QMenu* window = menuBar()->addMenu("&Window");
    window->addActions({m_actions["cascade"], m_actions["tile"]});

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(m_actions["about"]);
    m_documentMenus = {edit, graphics, window};
}

void CMainFrame::CreateToolBar() {
    QToolBar* bar = addToolBar("Standard");
    bar->setObjectName("Standard");
    bar->setIconSize(QSize(24, 24));
    bar->addActions(
        {m_actions["new"], m_actions["open"], m_actions["saveAs"], m_actions["reload"]});
    bar->addSeparator();
    for (const char* name : {"cut", "copy", "paste", "delete"})
        m_actions[name]->setIcon(ThemeIcon(QString("edit-") + name));
    bar->addActions({m_actions["cut"], m_actions["copy"], m_actions["paste"], m_actions["delete"]});
    bar->addSeparator();
    m_find = new CFindCtrl(bar);
    m_find->setToolTip("Find a species by name");
    bar->addWidget(m_find);
    bar->addSeparator();
    bar->addActions({m_actions["flash"], m_actions["trace"]});
    connect(m_find, &CFindCtrl::FindRequest, this, &CMainFrame::OnFind);
    auto* eraser = new StatusTipEraser(bar);
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        button->installEventFilter(eraser);

    QAction* toolbar = m_actions["toolbar"];
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    toolbar->setStatusTip("Show or hide the toolbar");
    connect(toolbar, &QAction::toggled, bar, &QWidget::setVisible);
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
    QAction* toggle = m_actions["statusBar"];
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setStatusTip("Show or hide the status bar");
    connect(toggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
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

bool CMainFrame::OpenFile(const QString& path) {
    auto* document = new CMorvaneDoc(*m_prompter);
    auto* child = new CChildFrame(document, m_clipboard, m_dialogs);
    if (!document->OnOpenDocument(path.toStdString())) {
        delete child;
        return false;
    }
    connect(child, &CChildFrame::MRVM_UPDATE_GRAPHIC_WINDOW, m_graphicWnd,
            [this](int wParam, const ChartDataRecord* record) {
                m_graphicWnd->ShowData(record, wParam != 0);
            });
    connect(child, &CChildFrame::MRVM_MOVE_GRAPHIC_WINDOW, m_graphicWnd, &CGraphicWnd::Move);
    connect(child, &CChildFrame::MRVM_VIEW_TAB_CHANGED, this, &CMainFrame::UpdateCommands);
    QMdiSubWindow* window = m_mdi->addSubWindow(child);
    // The window's own menu answers Ctrl+F4 only while it sits in the menu bar (maximized); the
    // main window's Close answers it always, and alone.
    for (QAction* action : window->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(QKeySequence("Ctrl+F4")) > 0) action->setShortcuts(keys);
    }
    window->setWindowTitle(QString::fromStdString(document->GetTitle()));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    AddRecent(QFileInfo(path).absoluteFilePath());
    UpdateCommands();
    return true;
}

void CMainFrame::AddRecent(const QString& path) {
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > kRecentFiles) m_recent.removeLast();
    QSettings().setValue("Recent File List/Files", m_recent);
    UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
    m_recentMenu->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        QAction* action = m_recentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(path));
        action->setStatusTip("Open this document");
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    m_recentMenu->setEnabled(!m_recent.isEmpty());
}

void CMainFrame::OnOpen() {
    for (const QString& path : m_dialogs.OpenFileNames(this, "Open", kOpenFilter)) OpenFile(path);
}

void CMainFrame::OnFind(const QString& text) {
    if (CChildFrame* child = ActiveChild()) child->Find(text);
}

void CMainFrame::OnCompare() {
    QList<CCompareBasesDlg::Base> bases;
    for (CChildFrame* child : Children())
        bases.push_back({QString::fromStdString(child->Document().GetTitle()),
                         &child->Document().GetDatabase()});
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
                      "Morvane v.2.2\n\nA viewer for thermodynamic databases of chemical species.",
                      IUserDialogs::Program);
}

void CMainFrame::BringToFront() {
    if (isMinimized()) showMaximized();
    show();
    raise();
    activateWindow();
}

void CMainFrame::UpdateCommands() {
    CChildFrame* child = ActiveChild();
    const bool document = child != nullptr;
    for (QMenu* menu : m_documentMenus) menu->menuAction()->setVisible(document);
    for (const char* name : {"reload", "close", "saveAs", "trace", "flash", "export", "namesList"})
        m_actions[name]->setEnabled(document);
    m_find->setEnabled(document);
    // Two databases to compare, neither of them still loading.
    int loaded = 0;
    for (CChildFrame* c : Children()) loaded += c->Document().CanClose();
    m_actions["compare"]->setEnabled(loaded >= 2);
    CSpecieListView* list = child ? &child->SpeciesList() : nullptr;
    const bool selection = list && list->HasSelection();
    for (const char* name : {"cut", "copy", "delete"}) m_actions[name]->setEnabled(selection);
    m_actions["paste"]->setEnabled(document && m_clipboard.GetCount() > 0);
    // The chart window floats over the plots only while a reaction is being looked at.
    m_graphicWnd->SetShowAllowed(child && isVisible() &&
                                 child->Tabs().currentIndex() == CChildFrame::TAB_REACTIONS);
    CGraphView* plot = child ? child->ActivePlot() : nullptr;
    m_actions["properties"]->setEnabled(plot && plot->Chart());
    if (child) {
        const int mode = child->Document().GetSelectionMode();
        m_actions["trace"]->setChecked(mode == 1);
        m_actions["flash"]->setChecked(mode == 0);
        m_temperaturePane->setText(child->TemperatureText());
        m_caretPane->setText(child->CaretPaneText());
        m_speciesPane->setText(child->SpeciesPaneText());
    } else {
        m_caretPane->clear();
        m_speciesPane->clear();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    m_mdi->closeAllSubWindows();
    // A window whose load still runs refuses to close; so does the program then.
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}
