/*
 * Judges a path by owner and write bits, a file first by itself and then by each folder from the
 * root down to its resolved location. An empty text means no problem, and the first problem found
 * ends the check. Folder verdicts are kept for the life of the object, so a folder is examined
 * once however many files lie below it.
 */
#include "app/PluginTrust.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The canonical path, links resolved; empty when it cannot be resolved.
std::string RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

}  // namespace

PluginTrust::PluginTrust(uid_t user) : m_user(user) {}

std::string PluginTrust::OwnerProblem(uid_t owner, mode_t mode, bool folder) const {
    if (owner != m_user && owner != 0)
        return "belongs to user " + std::to_string(owner) + ", neither the running user nor root";
    // The sticky bit excuses folders only: a folder of mode 1777 passes, one of 0777 fails, and a
    // file of mode 1777 fails too.
    if ((mode & (S_IWGRP | S_IWOTH)) && !(folder && (mode & S_ISVTX)))
        return "other users may write to it";
    return {};
}

const std::string& PluginTrust::FolderVerdict(const std::string& realPath) {
    auto found = m_folders.find(realPath);
    if (found != m_folders.end()) return found->second;
    struct stat info {};
    std::string problem;
    if (::stat(realPath.c_str(), &info) != 0)
        problem = std::strerror(errno);
    else
        problem = OwnerProblem(info.st_uid, info.st_mode, true);
    if (!problem.empty()) problem = "folder " + realPath + ": " + problem;
    // References into a map survive later insertions, so a caller may hold this one while asking
    // about other folders.
    return m_folders.emplace(realPath, problem).first->second;
}

std::string PluginTrust::AncestorProblem(const std::string& realFolder) {
    if (const std::string& problem = FolderVerdict("/"); !problem.empty()) return problem;
    // For /usr/lib the prefixes are /usr and then, with end at npos, the whole path. For "/" alone
    // the size test avoids a second look at the root.
    for (std::string::size_type end = realFolder.find('/', 1);;
         end = realFolder.find('/', end + 1)) {
        const std::string folder = realFolder.substr(0, end);
        if (folder.size() > 1)
            if (const std::string& problem = FolderVerdict(folder); !problem.empty())
                return problem;
        if (end == std::string::npos) return {};
    }
}

std::string PluginTrust::FolderProblem(const std::string& path) {
    const std::string real = RealPath(path);
    if (real.empty()) return std::strerror(errno);
    return AncestorProblem(real);
}

std::string PluginTrust::FileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (std::string problem = OwnerProblem(info.st_uid, info.st_mode, false); !problem.empty())
        return problem;
    const std::string real = RealPath(path);
    if (real.empty()) return std::strerror(errno);
    const std::string::size_type slash = real.rfind('/');
    // A file directly under the root has its slash at 0, where the substring would be empty.
    return AncestorProblem(slash == 0 ? "/" : real.substr(0, slash));
}
