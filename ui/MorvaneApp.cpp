/*
 * Runs the program from start to exit. InitInstance first offers its file to a viewer already
 * running; only if none takes it does it read the settings, create the main window, load the
 * plug-ins and open the file. Later starts reach this one through FileRequested. ExitInstance must
 * run before plug-in code is unloaded, since it takes everything down in the required order.
 */
#include "ui/MorvaneApp.h"

#include <QDir>
#include <QGuiApplication>
#include <QSessionManager>

#include <cstdio>

#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "app/SingleInstance.h"
#include "plots/ChartHolder.h"
#include "ui/MainFrame.h"
#include "ui/PluginLoading.h"

CMorvaneApp::CMorvaneApp(IUserDialogs& dialogs, QString instanceName, int answerWaitMs)
    : m_dialogs(dialogs),
      m_instanceName(instanceName.isEmpty() ? SingleInstance::DefaultName() : instanceName),
      m_answerWaitMs(answerWaitMs) {}

// Defined here because the header only forward-declares CMainFrame, and unique_ptr needs the
// complete type to delete it.
CMorvaneApp::~CMorvaneApp() = default;

bool CMorvaneApp::InitInstance(const QString& file, StartMode mode) {
    m_instance = std::make_unique<SingleInstance>(m_instanceName);
    // Resolved against this process's directory before the hand-over, as the running viewer may
    // have another one.
    const QString path = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    if (mode == StartMode::Shared) {
        switch (m_instance->HandOver(path, m_answerWaitMs)) {
            case SingleInstance::HandOverResult::Taken:
                return false;
            case SingleInstance::HandOverResult::NoAnswer: {
                // The running viewer keeps its channel; this one runs beside it on its own.
                const QString wait = QString::number(m_answerWaitMs / 1000.0);
                const QString what = path.isEmpty()
                                         ? QString("starting a new window")
                                         : QString("opening %1 in a new window").arg(path);
                std::fprintf(stderr, "morvane: the running viewer did not answer within %s s; %s\n",
                             qPrintable(wait), qPrintable(what));
                break;
            }
            case SingleInstance::HandOverResult::NoInstance:
                // Fails only when another start took the channel a moment ago: run beside it.
                m_instance->Listen();
                break;
        }
    }

    m_clipboard.Clear();
    AppSettings::Read();
    QDir().mkpath(QString::fromStdString(CMorvaneDoc::Settings().colorsDir));
    QDir().mkpath(AppSettings::PluginsFolder());

    m_mainFrame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { CommitData(); });
    // Loaded before the first file is opened, so that file may already use a layout a plug-in
    // reads.
    LoadPlugins(m_mainFrame.get(), AppSettings::PluginsFolder());
    connect(m_instance.get(), &SingleInstance::FileRequested, m_mainFrame.get(),
            [this](const QString& requested) {
                // An empty request comes from a start without a file and only brings the window
                // forward.
                if (!requested.isEmpty()) m_mainFrame->OpenFile(requested);
                m_mainFrame->BringToFront();
            });
    CMorvaneDoc::OnNewDocument();  // the empty document of the start is refused
    if (!path.isEmpty()) m_mainFrame->OpenFile(path);
    m_mainFrame->showMaximized();
    return true;
}

void CMorvaneApp::CommitData() {
    AppSettings::Write();
    CChartHolder::SaveAll();
}

void CMorvaneApp::ExitInstance() {
    // Saved before anything is torn down.
    AppSettings::Write();
    // A plug-in's code must outlive every species it made: documents and clipboard go first.
    m_mainFrame.reset();
    m_clipboard.Clear();
    ReleasePlugins();
}
