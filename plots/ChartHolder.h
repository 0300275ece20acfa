#pragma once

#include <QString>

class IGrapher;
class QWidget;

/// @brief Owns the chart of one window: created and run in the window at construction, its
/// properties file saved (and remembered in the settings) and the chart shut down at
/// destruction. Empty when the chart library is missing or the chart refuses the window.
class CChartHolder {
public:
    explicit CChartHolder(QWidget& host);
    ~CChartHolder();
    CChartHolder(const CChartHolder&) = delete;
    CChartHolder& operator=(const CChartHolder&) = delete;

    IGrapher* get() const { return m_chart; }
    IGrapher* operator->() const { return m_chart; }
    IGrapher& operator*() const { return *m_chart; }
    explicit operator bool() const { return m_chart != nullptr; }

    /// @brief Loads the properties file stored under the settings value @p settingsKey when it
    /// can be read; otherwise the file @p defaultFileName in the per-user data folder is the one
    /// saved at the end. Returns the properties file.
    QString LoadProperties(const QString& settingsKey, const QString& defaultFileName);
    /// @brief The properties file saved at the end; empty before LoadProperties.
    const QString& PropertiesFile() const { return m_propertiesFile; }

private:
    IGrapher* m_chart = nullptr;
    QString m_settingsKey;
    QString m_propertiesFile;
};
