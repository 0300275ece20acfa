#pragma once

#include <QString>

/// @brief The viewer's settings store: the "Settings" group of the per-user settings mapped onto
/// the documents' settings, and the per-user folders the program writes to.
class AppSettings {
public:
    /// @brief Reads the "Settings" group into the documents' settings (defaults when absent).
    static void Read();
    /// @brief Writes the documents' settings back to the "Settings" group.
    static void Write();
    /// @brief The per-user folder the program writes its side files to.
    static QString DataFolder();
    /// @brief The plug-in folder, as last read or set.
    static QString PluginsFolder();
};
