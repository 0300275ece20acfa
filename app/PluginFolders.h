#pragma once

#include <string>
#include <vector>

/// @brief The plug-in folders in the order they are scanned: @p userFolder (the "PluginsDir"
/// setting), the installed system folder, and, when the program runs from its build tree, the
/// folder the build puts its plug-ins in (so that they work before anything is installed).
std::vector<std::string> DefaultPluginFolders(const std::string& userFolder);

/// @brief LIBDIR/morvane/plugins of the installation the running program belongs to.
std::string SystemPluginFolder();

/// @brief The build's plug-in folder when the running program lies in the build tree, else "".
std::string BuildPluginFolder();
