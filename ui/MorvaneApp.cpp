#include "ui/MorvaneApp.h"

#include <QDir>
#include <QSettings>

#include <QStandardPaths>
#include <algorithm>

#include "app/MorvaneDoc.h"
#include "ui/MainFrame.h"
#include "ui/PluginLoading.h"
#include "ui/SingleInstance.h"

namespace {
QString g_pluginsDir;
}

CMorvaneApp::CMorvaneApp(IUserDialogs& dialogs, QString instanceName)
    : m_dialogs(dialogs),
      m_instanceName(instanceName.isEmpty() ? SingleInstance::DefaultName() : instanceName) {}

CMorvaneApp::~CMorvaneApp() = default;

QString CMorvaneApp::DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CMorvaneApp::PluginsFolder() {
    return g_pluginsDir;
}

void CMorvaneApp::ReadSettings() {
    QSettings settings;
    settings.beginGroup("Settings");
    DocumentSettings document;
    document.logMode = settings.value("LogMode", 1).toInt();
    document.autoShowDebugWindow = settings.value("AutoShowDebugWindow", 1).toInt();
    document.showWindowMode = settings.value("ShowWindowMode", 1).toInt();
    document.colorsDir =
        settings.value("ColorsDir", DataFolder() + "/Colors").toString().toStdString();
    document.dataDir = DataFolder().toStdString();
    document.maxPlotSpecies = std::max(1, settings.value("MaxPlotSpecies", 200).toInt());
    g_pluginsDir = settings.value("PluginsDir", DataFolder() + "/Plugins").toString();
    CMorvaneDoc::SetSettings(document);
}

void CMorvaneApp::WriteSettings() {
    const DocumentSettings document = CMorvaneDoc::Settings();
    QSettings settings;
    settings.beginGroup("Settings");
    settings.setValue("LogMode", document.logMode);
    settings.setValue("AutoShowDebugWindow", document.autoShowDebugWindow);
    settings.setValue("ShowWindowMode", document.showWindowMode);
    settings.setValue("PluginsDir", g_pluginsDir);
    settings.setValue("ColorsDir", QString::fromStdString(document.colorsDir));
    settings.setValue("MaxPlotSpecies", document.maxPlotSpecies);
}

bool CMorvaneApp::InitInstance(const QString& file) {
    m_instance = std::make_unique<SingleInstance>(m_instanceName);
    const QString path = file.isEmpty() ? QString() : QDir::current().absoluteFilePath(file);
    if (m_instance->HandOver(path)) return false;
    m_instance->Listen();

    m_clipboard.Clear();
    ReadSettings();
    QDir().mkpath(QString::fromStdString(CMorvaneDoc::Settings().colorsDir));
    QDir().mkpath(g_pluginsDir);

    m_mainFrame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
    LoadPlugins(m_mainFrame.get(), g_pluginsDir);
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
    WriteSettings();
    // A plug-in's code must outlive every species it made: documents and clipboard go first.
    m_mainFrame.reset();
    m_clipboard.Clear();
    ReleasePlugins();
}
