#pragma once

#include <sys/types.h>

#include <map>
#include <string>

/// @brief Decides whether a plug-in file, or a folder on its way, may be trusted: code loaded
/// into the program must not be replaceable by anybody but the running user and root.
///
/// A file or folder fails when it belongs to another user than @p user or root, or when users
/// other than its owner may write to it (group or others write bit). A folder that others may
/// write to but that has the sticky bit (as /tmp) passes: there nobody may replace another
/// user's files. Every folder from the root down to the file's real location is checked, so a
/// link does not lead around the rule.
class PluginTrust {
public:
    explicit PluginTrust(uid_t user);

    /// @brief Why the file at @p path may not be loaded, or an empty text when it may.
    std::string FileProblem(const std::string& path);
    /// @brief Why the folder at @p path and what it holds may not be trusted, or an empty text.
    std::string FolderProblem(const std::string& path);

private:
    /// @brief The verdict on one folder itself, remembered: every file of a folder asks.
    const std::string& FolderVerdict(const std::string& realPath);
    std::string OwnerProblem(uid_t owner, mode_t mode, bool folder) const;
    /// @brief Checks every folder of a real path from "/" down to @p realFolder.
    std::string AncestorProblem(const std::string& realFolder);

    uid_t m_user;
    std::map<std::string, std::string> m_folders;
};
