/*
 * Keeps a chart running inside a host widget and ties it to a properties file whose path is
 * remembered in QSettings. Holders with a running chart share one list, through which a settings
 * change in one window reaches others on the same file and SaveAll reaches them all.
 * LoadProperties has to come before any save: until it sets the path, SaveProperties does nothing.
 */
#include "plots/ChartHolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"

CChartHolder::CChartHolder(QWidget& host) : m_chart(CCurvexLibrary::CreateGrapher()) {
    if (m_chart && (m_chart->Init(host.winId()) != S_OK || m_chart->Run() != S_OK)) {
        // Not running: the creation reference is all there is to give back.
        m_chart->Release();
        m_chart = nullptr;
    }
    // Only holders with a running chart are listed, so code that walks the list uses m_chart
    // without a null test.
    if (m_chart) Holders().push_back(this);
}

CChartHolder::~CChartHolder() {
    if (!m_chart) return;
    std::vector<CChartHolder*>& holders = Holders();
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
    // Saving goes through the chart, so it has to come before Shutdown.
    SaveProperties();
    m_chart->Shutdown();
}

std::vector<CChartHolder*>& CChartHolder::Holders() {
    // Windows live on the user-interface thread only.
    static std::vector<CChartHolder*> holders;
    return holders;
}

QString CChartHolder::LoadProperties(const QString& settingsKey, const QString& defaultFileName) {
    m_settingsKey = settingsKey;
    const QString stored = QSettings().value(settingsKey).toString();
    if (m_chart && !stored.isEmpty() && QFileInfo(stored).isReadable()) {
        m_propertiesFile = stored;
        m_chart->LoadProperties(QFile::encodeName(stored).constData());
    } else {
        // Without a readable stored file the default path is only noted, not loaded; the next save
        // writes there and replaces the stored path.
        m_propertiesFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .filePath(defaultFileName);
    }
    return m_propertiesFile;
}

void CChartHolder::SaveProperties() {
    if (!m_chart || m_propertiesFile.isEmpty()) return;
    QDir().mkpath(QFileInfo(m_propertiesFile).absolutePath());
    m_chart->SaveProperties(QFile::encodeName(m_propertiesFile).constData());
    QSettings().setValue(m_settingsKey, m_propertiesFile);
}

void CChartHolder::RunPropertiesDialog() {
    if (!m_chart) return;
    m_chart->RunPropertiesDialog();
    if (m_propertiesFile.isEmpty()) return;
    // The file carries the settings to the other holders, so it must be written before they load
    // it.
    SaveProperties();
    // A copy: a window may come or go while another applies its settings.
    const std::vector<CChartHolder*> holders = Holders();
    for (CChartHolder* other : holders) {
        if (other == this || other->m_propertiesFile != m_propertiesFile) continue;
        if (std::find(Holders().begin(), Holders().end(), other) == Holders().end()) continue;
        other->m_chart->LoadProperties(QFile::encodeName(m_propertiesFile).constData());
        if (other->onPropertiesLoaded) other->onPropertiesLoaded();
    }
}

void CChartHolder::SaveAll() {
    for (CChartHolder* holder : Holders()) holder->SaveProperties();
}
