#pragma once

#include <QMainWindow>

#include <initializer_list>

class CChildFrame;
class CCommandTable;
class CFindCtrl;
class CGraphicWnd;
class CMorvaneDoc;
class CSpeciesClipboard;
class CSpeciesDBEx;
class IUserDialogs;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class UiPrompter;

/// @brief The main window: document windows in a multiple-document area, menus, toolbar with the
/// find box, and the status bar with its three panes.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kRecentFiles = 8;

    CMainFrame(IUserDialogs& dialogs, CSpeciesDBEx& clipboard, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// @brief Opens @p path as a new, maximized document window; false when it cannot be opened.
    bool OpenFile(const QString& path);
    /// @brief The document window in front, or null.
    CChildFrame* ActiveChild() const;
    QList<CChildFrame*> Children() const;
    /// @brief The open documents, each once, in the order of their first window.
    QList<CMorvaneDoc*> Documents() const;
    /// @brief Another window on the active document (New Window); null without one.
    CChildFrame* NewWindow();
    /// @brief A new document window on copies of @p species, no file's yet; Save as proposes
    /// @p path.
    CChildFrame* OpenSpecies(const CSpeciesDBEx& species, const QString& path);
    QStringList RecentFiles() const { return m_recent; }
    /// @brief The file types of the Open dialog: the databases the program and its loaded
    /// plug-ins read, each plug-in's type, and all files.
    static QString OpenFilter();
    /// @brief Brings the window to the front, restoring it when minimised.
    void BringToFront();
    /// @brief Reads every command's state, the status panes and whether the chart window may
    /// show, all at once. Each follows its own news without this; it is for a caller about to
    /// take a picture of the window.
    void UpdateCommands();

    CFindCtrl& FindBox() { return *m_find; }
    QLabel& CaretPane() { return *m_caretPane; }
    QLabel& SpeciesPane() { return *m_speciesPane; }
    QLabel& TemperaturePane() { return *m_temperaturePane; }
    /// @brief The command named @p name (its object name: "cut", "saveAs", ...).
    QAction& Action(const QString& name) const;
    /// @brief The floating window that shows reaction curves.
    CGraphicWnd& GraphicWindow() { return *m_graphicWnd; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The commands' table runs the window's commands and reads what their state depends on.
    friend class CCommandTable;

    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateRecentMenu();
    void AddRecent(const QString& path);
    void ForgetRecent(const QString& path);
    void OnOpen();
    void OnFind(const QString& text);
    void OnSettings();
    void OnPlugins();
    void OnCompare();
    void OnAbout();
    /// @brief Puts @p child into the window area with the commands and signals it needs.
    void AddChild(CChildFrame* child);
    /// @brief A window closes: the document goes with its last window.
    void OnChildClosing(CChildFrame* child);
    /// @brief The windows on @p document in the order of the window area, less @p leaving.
    QList<QMdiSubWindow*> WindowsOf(const CMorvaneDoc* document,
                                    const CChildFrame* leaving = nullptr) const;
    /// @brief Closes every window on @p document, and with the last of them the document.
    void CloseWindowsOf(CMorvaneDoc* document);
    /// @brief "name" for a document with one window, "name:1", "name:2", ... with several;
    /// @p leaving is left out of the count.
    void UpdateTitles(CMorvaneDoc* document, CChildFrame* leaving = nullptr);
    void UpdateWindowMenu();
    /// @brief Lines the minimized document windows up along the bottom of the window area.
    void ArrangeIcons();
    /// @brief The commands named, in that order.
    QList<QAction*> Actions(std::initializer_list<const char*> names) const;
    /// @brief Something the commands of @p sources (CCommandTable::Source) read has changed.
    void CommandSourceChanged(unsigned sources);
    /// @brief Another window came to the front, or a window came or went (then @p alsoChanged
    /// says the open documents changed too): the commands, menus, find box, panes and chart
    /// window follow the window now in front.
    void OnActiveWindowChanged(unsigned alsoChanged = 0);
    /// @brief Keeps the commands, panes and chart window in step with what @p child's views do
    /// while it is in front.
    void FollowChild(CChildFrame* child);
    /// @brief Keeps the commands that count loaded documents in step with @p document's loads.
    void FollowLoads(CMorvaneDoc* document);
    /// @brief The status panes from the window in front.
    void UpdatePanes();
    /// @brief The chart window floats over the plots only while a reaction is looked at: the
    /// Reactions tab in front, in the window in front, the main window shown.
    void AllowChart();

    IUserDialogs& m_dialogs;
    CSpeciesClipboard* m_clipboard;
    UiPrompter* m_prompter;
    QMdiArea* m_mdi;
    CFindCtrl* m_find;
    QLabel* m_caretPane;
    QLabel* m_speciesPane;
    QLabel* m_temperaturePane;
    CGraphicWnd* m_graphicWnd = nullptr;
    QMenu* m_recentMenu = nullptr;
    QList<QMenu*> m_documentMenus;
    QMenu* m_windowMenu = nullptr;
    QStringList m_recent;

    CCommandTable* m_commands = nullptr;
};
