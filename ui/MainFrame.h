#pragma once

#include <QMainWindow>
#include <QTimer>

#include <map>

class CChildFrame;
class CFindCtrl;
class CGraphicWnd;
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
    QStringList RecentFiles() const { return m_recent; }
    /// @brief Brings the window to the front, restoring it when minimised.
    void BringToFront();
    /// @brief Enables commands and fills the status panes from the active window.
    void UpdateCommands();

    CFindCtrl& FindBox() { return *m_find; }
    QLabel& CaretPane() { return *m_caretPane; }
    QLabel& SpeciesPane() { return *m_speciesPane; }
    QLabel& TemperaturePane() { return *m_temperaturePane; }
    QAction& Action(const QString& name) const;
    /// @brief The floating window that shows reaction curves.
    CGraphicWnd& GraphicWindow() { return *m_graphicWnd; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateRecentMenu();
    void AddRecent(const QString& path);
    void OnOpen();
    void OnFind(const QString& text);
    void OnSettings();
    void OnPlugins();
    void OnCompare();
    void OnAbout();
    QAction* AddAction(const QString& name, const QString& text, const QString& tip,
                       const QList<QKeySequence>& keys = {});

    IUserDialogs& m_dialogs;
    CSpeciesDBEx& m_clipboard;
    UiPrompter* m_prompter;
    QMdiArea* m_mdi;
    CFindCtrl* m_find;
    QLabel* m_caretPane;
    QLabel* m_speciesPane;
    QLabel* m_temperaturePane;
    CGraphicWnd* m_graphicWnd = nullptr;
    QMenu* m_recentMenu = nullptr;
    QList<QMenu*> m_documentMenus;
    std::map<QString, QAction*> m_actions;
    QStringList m_recent;
    QTimer m_updateTimer;
};
