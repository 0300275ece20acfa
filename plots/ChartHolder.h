#pragma once

#include <QString>

#include <functional>
#include <vector>

class IGrapher;
class QWidget;

/// @brief Owns the chart of one window: created and run in the window at construction, its
/// properties file saved (and remembered in the settings) and the chart shut down at
/// destruction. Empty when the chart library is missing or the chart refuses the window.
///
/// Charts may share a properties file, as the plots of one kind in every document window do.
/// What the user applies in the properties dialog of one of them is saved at once and taken over
/// by the others: whichever of them is destroyed last, the file keeps the user's change, and so
/// does a run that ends without destroying its windows (the desktop session ends).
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
    /// @brief Runs the chart's properties dialog, then saves what it applied and hands it to
    /// every other chart of the same properties file.
    void RunPropertiesDialog();
    /// @brief Writes the properties file and remembers its path in the settings (nothing before
    /// LoadProperties).
    void SaveProperties();
    /// @brief Saves the properties file of every chart, for an end of the program that may not
    /// come to destroy the windows.
    static void SaveAll();
    /// @brief Called after the chart took over the properties another chart saved to its file;
    /// the window applies its own settings again.
    std::function<void()> onPropertiesLoaded;

private:
    static std::vector<CChartHolder*>& Holders();

    IGrapher* m_chart = nullptr;
    QString m_settingsKey;
    QString m_propertiesFile;
};
