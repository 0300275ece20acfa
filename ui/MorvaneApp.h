#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "engine/SpeciesDBEx.h"

class CMainFrame;
class IUserDialogs;
class SingleInstance;

/// @brief The viewer as a whole: one instance per user, settings read at start and written at
/// exit, the species clipboard and the main window.
class CMorvaneApp : public QObject {
    Q_OBJECT

public:
    explicit CMorvaneApp(IUserDialogs& dialogs, QString instanceName = QString());
    ~CMorvaneApp() override;

    /// @brief Starts the viewer with @p file (may be empty); false when another instance took
    /// over, or the main window could not be made: the program then ends.
    bool InitInstance(const QString& file);
    /// @brief Writes the settings back.
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CSpeciesDBEx& Clipboard() { return m_clipboard; }

private:
    IUserDialogs& m_dialogs;
    QString m_instanceName;
    CSpeciesDBEx m_clipboard;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
