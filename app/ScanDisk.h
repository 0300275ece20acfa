#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

/// @brief Walks a folder and all its subfolders depth first, offering every file it finds.
///
/// Names beginning with "." are skipped, files and folders alike. Entries of a folder are taken
/// in name order, so that what a walk finds comes in the same order on every machine. A folder
/// reached a second time (through a symbolic link that loops back) is not walked again, and a
/// folder that cannot be read ends the walk of that folder only.
class CScanDisk {
public:
    virtual ~CScanDisk();

    /// @brief Walks @p folder; true when the whole tree could be walked.
    bool Scan(const std::string& folder);

    /// @brief Walks one folder, calling the handlers below for its entries.
    virtual void ScanFolder(const std::string& folder);
    /// @brief A file (or anything that is not a folder) named @p name in @p folder, which is the
    /// folder as passed to ScanFolder.
    virtual void OnFileFound(const std::string& folder, const std::string& name);
    /// @brief A subfolder, its path ending with "/"; true skips it.
    virtual bool OnFolderFound(const std::string& folder);
    /// @brief A folder that is not walked: it cannot be read, or it was walked already.
    virtual void OnFolderSkipped(const std::string& folder, const std::string& reason);

private:
    static constexpr int kMaxDepth = 64;

    std::set<std::pair<dev_t, ino_t>> m_walked;
    int m_depth = 0;
    bool m_complete = true;
};
