#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "app/SingleInstance.h"
#include "engine/SpeciesDBEx.h"

class CMainFrame;
class IUserDialogs;

/// @brief The viewer as a whole: one instance per user, settings read at start and written at
/// exit, the species clipboard and the main window.
class CMorvaneApp : public QObject {
    Q_OBJECT

public:
    /// @brief How a start deals with a viewer already running.
    enum class StartMode {
        Shared,  ///< hands its file to the running viewer, or becomes the one others find
        Alone,   ///< neither hands over nor listens: a picture run leaves the running viewer be
    };

    /// @param instanceName the single-instance channel; empty: the per-user one.
    /// @param answerWaitMs how long a start waits for the running viewer to take its file.
    explicit CMorvaneApp(IUserDialogs& dialogs, QString instanceName = QString(),
                         int answerWaitMs = SingleInstance::kAnswerWaitMs);
    ~CMorvaneApp() override;

    /// @brief Starts the viewer with @p file (may be empty); false when another instance took
    /// it over: the program then ends. A running viewer that does not answer in time gets
    /// nothing: this start opens the file in a window of its own and says why on stderr.
    bool InitInstance(const QString& file, StartMode mode = StartMode::Shared);
    /// @brief Writes the settings back.
    void ExitInstance();
    /// @brief Writes what the viewer keeps across runs (the settings and every chart's
    /// properties file) without closing anything: the desktop session is ending, and the
    /// program may be ended before its windows are destroyed.
    void CommitData();

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CSpeciesDBEx& Clipboard() { return m_clipboard; }

private:
    IUserDialogs& m_dialogs;
    QString m_instanceName;
    int m_answerWaitMs;
    CSpeciesDBEx m_clipboard;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
