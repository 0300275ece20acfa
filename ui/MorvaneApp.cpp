#include "ui/MorvaneApp.h"

#include <QDir>

#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "app/SingleInstance.h"
#include "ui/MainFrame.h"
#include "ui/PluginLoading.h"

CMorvaneApp::CMorvaneApp(IUserDialogs& dialogs, QString instanceName)
    : m_dialogs(dialogs),
      m_instanceName(instanceName.isEmpty() ? SingleInstance::DefaultName() : instanceName) {}

CMorvaneApp::~CMorvaneApp() = default;

bool CMorvaneApp::InitInstance(const QString& file) {
    m_instance = std::make_unique<SingleInstance>(m_instanceName);
    const QString path = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    if (m_instance->HandOver(path)) return false;
    m_instance->Listen();

    m_clipboard.Clear();
    AppSettings::Read();
    QDir().mkpath(QString::fromStdString(CMorvaneDoc::Settings().colorsDir));
    QDir().mkpath(AppSettings::PluginsFolder());

    m_mainFrame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
    LoadPlugins(m_mainFrame.get(), AppSettings::PluginsFolder());
    connect(m_instance.get(), &SingleInstance::FileRequested, m_mainFrame.get(),
            [this](const QString& requested) {
                if (!requested.isEmpty()) m_mainFrame->OpenFile(requested);
                m_mainFrame->BringToFront();
            });
    CMorvaneDoc::OnNewDocument();  // the empty document of the start is refused
    if (!path.isEmpty()) m_mainFrame->OpenFile(path);
    m_mainFrame->showMaximized();
    return true;
}

void CMorvaneApp::ExitInstance() {
    AppSettings::Write();
    // A plug-in's code must outlive every species it made: documents and clipboard go first.
    m_mainFrame.reset();
    m_clipboard.Clear();
    ReleasePlugins();
}
