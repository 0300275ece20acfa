/*
 * Walks a folder tree by recursion and reports what it meets through virtual handlers, whose
 * defaults do nothing and let the walk enter each subfolder. Scan resets the state and starts
 * ScanFolder, which calls itself for the subfolders that OnFolderFound does not turn down. The set
 * of walked folders, the depth and the completeness flag are shared by the whole recursion, so a
 * fresh walk has to begin at Scan.
 */
#include "app/ScanDisk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

CScanDisk::~CScanDisk() = default;

bool CScanDisk::Scan(const std::string& folder) {
    m_walked.clear();
    m_depth = 0;
    m_complete = true;
    ScanFolder(folder);
    return m_complete;
}

void CScanDisk::OnFileFound(const std::string&, const std::string&) {}

bool CScanDisk::OnFolderFound(const std::string&) {
    return false;
}

void CScanDisk::OnFolderSkipped(const std::string&, const std::string&) {}

void CScanDisk::ScanFolder(const std::string& folder) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';

    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        m_complete = false;
        OnFolderSkipped(path, std::strerror(errno));
        return;
    }
    if (!S_ISDIR(info.st_mode)) {
        m_complete = false;
        OnFolderSkipped(path, std::strerror(ENOTDIR));
        return;
    }
    // A symbolic link back to a folder above would otherwise be walked for ever.
    if (!m_walked.insert({info.st_dev, info.st_ino}).second) {
        // m_complete is left alone here: a folder met a second time is no gap in the walk.
        OnFolderSkipped(path, "walked already (a symbolic link leads back to it)");
        return;
    }
    // The folder given to Scan is at depth 0, so levels 0 to 63 are read and a folder at level 64
    // is refused.
    if (m_depth >= kMaxDepth) {
        m_complete = false;
        OnFolderSkipped(path, "too deep");
        return;
    }

    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        m_complete = false;
        OnFolderSkipped(path, std::strerror(errno));
        return;
    }
    // Names are collected and the handle is closed before any recursion, so the walk holds one
    // open directory at a time, however deep it goes.
    std::vector<std::pair<std::string, bool>> entries;  // name, is a folder
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // A link counts as what it leads to; a dangling one is offered as a file.
            struct stat target {};
            isFolder =
                ::stat((path + entry->d_name).c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        }
        entries.emplace_back(entry->d_name, isFolder);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());

    for (const auto& [name, isFolder] : entries) {
        if (!isFolder) {
            // Passes the folder as it was given, without the slash added to path; for subfolders
            // it ends in one already, because sub does.
            OnFileFound(folder, name);
            continue;
        }
        const std::string sub = path + name + '/';
        if (OnFolderFound(sub)) continue;
        ++m_depth;
        ScanFolder(sub);
        --m_depth;
    }
}
