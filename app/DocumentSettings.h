#pragma once

#include <string>

/// @brief The application settings a document reads at every load.
struct DocumentSettings {
    /// 0 Disable, 1 Normal, 2 Debug.
    int logMode = 1;
    /// 1: after a load, record whether the log should be shown.
    int autoShowDebugWindow = 1;
    /// 0 "Always", 1 "When error detect".
    int showWindowMode = 1;
    /// Folder of the species colour files.
    std::string colorsDir;
    /// Per-user data folder that receives the THERMO copies of text-loaded files.
    std::string dataDir;
    /// The most selected species each plot draws; the values view always shows them all.
    int maxPlotSpecies = 200;
    /// How much room the THERMO copies in dataDir may take together, in MiB; the least recently
    /// written go when a new copy would pass it.
    int textCopiesLimitMiB = 64;
};
