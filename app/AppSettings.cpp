/*
 * Moves the settings between the "Settings" group of QSettings and the settings the documents
 * share. The plug-in folder has no field in DocumentSettings, so it lives in a variable of this
 * file that Read fills and Write stores. Read has to come before Write, which would otherwise
 * store an empty plug-in folder.
 */
#include "app/AppSettings.h"

#include <algorithm>

#include <QSettings>
#include <QStandardPaths>

#include "app/MorvaneDoc.h"

namespace {
QString g_pluginsDir;
}

QString AppSettings::DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppSettings::PluginsFolder() {
    return g_pluginsDir;
}

void AppSettings::Read() {
    QSettings settings;
    settings.beginGroup("Settings");
    DocumentSettings document;
    document.logMode = settings.value("LogMode", 1).toInt();
    document.autoShowDebugWindow = settings.value("AutoShowDebugWindow", 1).toInt();
    document.showWindowMode = settings.value("ShowWindowMode", 1).toInt();
    document.colorsDir =
        settings.value("ColorsDir", DataFolder() + "/Colors").toString().toStdString();
    document.dataDir = DataFolder().toStdString();
    // The lower bounds apply to stored values too: a stored 0, -5 or text that is no number gives
    // 1 species here, and a negative copy limit gives 0 below.
    document.maxPlotSpecies = std::max(1, settings.value("MaxPlotSpecies", 200).toInt());
    document.textCopiesLimitMiB = std::max(0, settings.value("TextCopiesLimitMB", 64).toInt());
    g_pluginsDir = settings.value("PluginsDir", DataFolder() + "/Plugins").toString();
    CMorvaneDoc::SetSettings(document);
}

void AppSettings::Write() {
    const DocumentSettings document = CMorvaneDoc::Settings();
    QSettings settings;
    settings.beginGroup("Settings");
    settings.setValue("LogMode", document.logMode);
    settings.setValue("AutoShowDebugWindow", document.autoShowDebugWindow);
    settings.setValue("ShowWindowMode", document.showWindowMode);
    settings.setValue("PluginsDir", g_pluginsDir);
    settings.setValue("ColorsDir", QString::fromStdString(document.colorsDir));
    settings.setValue("MaxPlotSpecies", document.maxPlotSpecies);
    settings.setValue("TextCopiesLimitMB", document.textCopiesLimitMiB);
}
