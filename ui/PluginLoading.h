#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// @brief The start-up scan: shows the splash over @p mainFrame, loads the plug-ins of the
/// default folders (@p userFolder first) with each message as the splash's status text, then
/// lets the splash close.
void LoadPlugins(QWidget* mainFrame, const QString& userFolder);

/// @brief The messages of the plug-ins the program loaded, in load order.
QStringList PluginMessages();

/// @brief Releases the plug-in libraries; every document and species must be gone.
void ReleasePlugins();
