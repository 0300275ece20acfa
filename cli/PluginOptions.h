#pragma once

#include <string>
#include <vector>

/// @brief The options every subcommand shares about plug-ins, and the scan they lead to.
///
/// morvane-cli loads the plug-ins the viewer loads: the folder of the viewer's "PluginsDir"
/// setting (by default "Plugins" in its per-user data folder), the installed system folder, and
/// the build's plug-in folder when run from the build tree. "--plugins DIR" scans DIR first;
/// "--no-plugins" leaves the default folders out.
class PluginOptions {
public:
    /// @brief Takes the plug-in options out of @p argv wherever they stand; false with a message
    /// on stderr when "--plugins" lacks its folder.
    bool Extract(int& argc, char** argv);
    /// @brief Scans the folders with the program's plug-in manager.
    void Load() const;
    /// @brief The folders to scan, in order.
    std::vector<std::string> Folders() const;

    static const char* Help();
    /// @brief The viewer's plug-in folder: its "PluginsDir" setting, else the default.
    static std::string UserPluginFolder();

private:
    std::vector<std::string> m_extra;
    bool m_defaults = true;
};
