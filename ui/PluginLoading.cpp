/*
 * Runs the plug-in scan behind the splash window and converts the manager's std::string messages
 * to QString for the interface.
 */
#include "ui/PluginLoading.h"

#include "app/PluginFolders.h"
#include "app/PluginManager.h"
#include "ui/SplashWnd.h"

void LoadPlugins(QWidget* mainFrame, const QString& userFolder) {
    CSplashWnd::ShowSplashScreen(mainFrame);
    PluginManager& plugins = PluginManager::Application();
    plugins.SetStatusCallback([](const std::string& message) {
        CSplashWnd::SetStatusText(QString::fromStdString(message));
    });
    plugins.ScanFolders(DefaultPluginFolders(userFolder.toStdString()));
    // Cleared before the splash is allowed to close, so that a later status message no longer goes
    // to it.
    plugins.SetStatusCallback(nullptr);
    CSplashWnd::AllowClose(true);
}

QStringList PluginMessages() {
    QStringList messages;
    for (const std::string& message : PluginManager::Application().Messages())
        messages << QString::fromStdString(message);
    return messages;
}

void ReleasePlugins() {
    PluginManager::Application().Release();
}
