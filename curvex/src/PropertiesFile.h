#pragma once

#include <string>

class Graph;

/// @brief Properties files on disk: the chart's appearance saved and loaded by file name.
class PropertiesFile {
public:
    /// @brief Largest properties content read from a file; real files are a few kilobytes.
    static constexpr int kMaxContent = 65536;

    /// @brief Writes graph's properties to path, replacing the file only once it is complete;
    /// nullptr writes defaultPath(). Throws "Graph: failed to save properties!".
    static void save(Graph& graph, const char* path);
    /// @brief Reads and applies a properties file. Throws "Graph: failed to load properties!"
    /// when it cannot be read and "Graph: unexpected format!" on bad content.
    static void load(Graph& graph, const char* path);
    /// @brief "default.ini" in the user's data folder of the application.
    static std::string defaultPath();
};
