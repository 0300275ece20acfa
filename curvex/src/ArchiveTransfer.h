#pragma once

class Graph;
class IGrapherArchive;

/// @brief Moves a chart's properties through a caller's binary archive: the 16 characters
/// "[archive header]", the content length as a little-endian 32-bit unsigned, the content.
///
/// The content passes through a private temporary file ("grf" prefix, unique name, removed on
/// every path out), exactly as a properties file on disk would be written and read.
class ArchiveTransfer {
public:
    /// @brief Writes graph's properties into archive; false when a step fails.
    static bool store(Graph& graph, IGrapherArchive& archive);
    /// @brief Reads properties from archive and applies them; false when the archive does not
    /// hold them. Bad content inside throws like a bad properties file.
    static bool load(Graph& graph, IGrapherArchive& archive);
};
