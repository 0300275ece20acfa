#include "plots/ChartHolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"

CChartHolder::CChartHolder(QWidget& host) : m_chart(CCurvexLibrary::CreateGrapher()) {
    if (m_chart && (m_chart->Init(host.winId()) != S_OK || m_chart->Run() != S_OK)) {
        // Not running: the creation reference is all there is to give back.
        m_chart->Release();
        m_chart = nullptr;
    }
}

CChartHolder::~CChartHolder() {
    if (!m_chart) return;
    if (!m_propertiesFile.isEmpty()) {
        QDir().mkpath(QFileInfo(m_propertiesFile).absolutePath());
        m_chart->SaveProperties(QFile::encodeName(m_propertiesFile).constData());
        QSettings().setValue(m_settingsKey, m_propertiesFile);
    }
    m_chart->Shutdown();
}

QString CChartHolder::LoadProperties(const QString& settingsKey, const QString& defaultFileName) {
    m_settingsKey = settingsKey;
    const QString stored = QSettings().value(settingsKey).toString();
    if (m_chart && !stored.isEmpty() && QFileInfo(stored).isReadable()) {
        m_propertiesFile = stored;
        m_chart->LoadProperties(QFile::encodeName(stored).constData());
    } else {
        m_propertiesFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .filePath(defaultFileName);
    }
    return m_propertiesFile;
}
