#pragma once

#include <fstream>
#include <ostream>
#include <string>

/// @brief Writes a file through a temporary file beside it that replaces it only when the
/// writing ran to its end, so that a failure part-way (a full disk, say) leaves the previous
/// file as it was and no partial file behind.
///
/// A path that is a symbolic link is followed: the link stays and its target is replaced, with
/// the temporary in the target's folder so that the rename stays on one file system. The new
/// file takes the permission bits, and where the user may the group, of the file it replaces.
class ReplacingFile {
public:
    /// @brief Creates the temporary file for @p path; IsOpen tells whether that worked.
    explicit ReplacingFile(const std::string& path);
    /// @brief Removes the temporary file unless Commit has put it in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return m_out.is_open(); }
    /// @brief The system's error number of the step that failed (creating, writing, closing or
    /// renaming), for telling the user why; 0 while nothing failed.
    int Error() const { return m_error; }
    /// @brief The stream to write, in binary mode.
    std::ostream& Stream() { return m_out; }
    /// @brief The file that Commit replaces: the path given, its links followed.
    const std::string& Target() const { return m_target; }

    /// @brief Closes the temporary file and renames it over the target; false (the target
    /// untouched, the temporary removed) when any write, the close or the rename failed.
    bool Commit();

    /// @brief @p path with its symbolic links followed to the file they end at (which need not
    /// exist yet); @p path itself when it is no link or the chain does not end.
    static std::string FollowLinks(const std::string& path);

private:
    void Discard();

    std::string m_target;
    std::string m_temporary;
    std::ofstream m_out;
    int m_error = 0;
};
