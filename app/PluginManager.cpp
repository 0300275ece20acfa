/*
 * Turns the files of plug-in folders into classes registered with the loading engine. A scan has
 * two stages: while the folder is walked, files that pass the cheap checks are queued as
 * candidates; afterwards a child process tries the whole queue out, and those it reports no
 * problem for are opened in this process. Each refusal goes through one path that records the
 * reason and closes an open handle. Loaded libraries keep their handle and describe function in a
 * shared list, which serves both to detect duplicates and to undo the registrations on release.
 */
#include "app/PluginManager.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/FileTypeFilter.h"
#include "app/PluginScanner.h"
#include "engine/PluginExports.h"

namespace {

// The slash makes a prefix comparison end at a whole path component: "/a/plug/" does not match
// "/a/plugins/x.so", where "/a/plug" would.
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A path that cannot be resolved, such as an absent folder, comes back as given, so it can still
// be compared by its spelling.
std::string RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

}  // namespace

PluginManager::PluginManager() : PluginManager(::geteuid()) {}

PluginManager::PluginManager(uid_t user) : m_trust(user) {}

PluginManager::~PluginManager() {
    Release();
}

PluginManager& PluginManager::Application() {
    // Never destroyed: the engine's registry may be gone before a static destructor would run.
    static PluginManager* manager = new PluginManager();
    return *manager;
}

// Libraries loaded before this call are not announced again; Messages() lists them. An empty
// function turns the announcements off.
void PluginManager::SetStatusCallback(std::function<void(const std::string&)> callback) {
    m_status = std::move(callback);
}

std::vector<std::string> PluginManager::Messages() const {
    std::vector<std::string> messages;
    for (const LoadedPlugin& plugin : m_loaded) messages.push_back(plugin.message);
    return messages;
}

// Real paths serve only the comparison; the folder is scanned under the spelling given, which the
// report then shows. The list of seen folders lasts for one call.
void PluginManager::ScanFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> seen;
    for (const std::string& folder : folders) {
        const std::string real = RealPath(folder);
        bool again = false;
        for (const std::string& s : seen) again = again || s == real;
        if (again) continue;
        seen.push_back(real);
        ScanFolder(folder);
    }
}

bool PluginManager::ScanFolder(const std::string& folder) {
    m_folders.push_back(folder);
    struct stat info {};
    // Only a missing folder is noted without being listed as skipped; other stat failures go on to
    // the trust check.
    if (::stat(folder.c_str(), &info) != 0 && errno == ENOENT) {
        m_report += "Plug-in folder: " + folder + " (absent)\n";
        return false;
    }
    m_report += "Plug-in folder: " + folder + '\n';
    if (!TrustFolder(folder)) return false;
    m_candidates.clear();
    CPluginScanner scanner(*this, folder);
    const bool complete = scanner.Scan(folder);
    // One child tries every library of the folder out, rather than one child each.
    const std::vector<Candidate> candidates = std::move(m_candidates);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    m_candidates.clear();
    std::vector<std::string> paths;
    for (const Candidate& candidate : candidates) paths.push_back(candidate.path);
    const std::vector<std::string> problems = m_probe.Problems(paths);
    // Answers stand at the index of their path, and an empty one means the library passed. With
    // answers "", "crashed...", "", the first and third are loaded and the second is skipped.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (problems[i].empty())
            Load(candidates[i]);
        else
            Reject(candidates[i].path, problems[i]);
    }
    return complete;
}

bool PluginManager::TrustFolder(const std::string& folder) {
    const std::string problem = m_trust.FolderProblem(folder);
    if (problem.empty()) return true;
    Skip(folder, problem);
    return false;
}

void PluginManager::Skip(const std::string& path, const std::string& reason) {
    m_skipped.push_back({path, reason});
    m_report += "Plug-in skipped: " + path + ": " + reason + '\n';
}

// Always returns false, so that a caller can refuse and return in one statement. A handle passed
// in is closed here and must not be used afterwards.
bool PluginManager::Reject(const std::string& path, const std::string& reason, void* handle) {
    if (handle) ::dlclose(handle);
    Skip(path, reason);
    return false;
}

// The file type is checked before the ELF test because that test opens the file. stat follows
// symbolic links, so two links to one library share device and inode and count as the same file.
bool PluginManager::Offer(const std::string& path, const std::string& root) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Reject(path, std::strerror(errno));
    // Opening a pipe or a device as a library would wait for ever or read without end.
    if (!S_ISREG(info.st_mode)) return Reject(path, "not a regular file");
    if (std::string problem = m_trust.FileProblem(path); !problem.empty())
        return Reject(path, problem);
    if (!PluginProbe::HasElfHeader(path)) return Reject(path, "not a library (no ELF header)");
    for (const LoadedPlugin& plugin : m_loaded)
        if (plugin.device == info.st_dev && plugin.inode == info.st_ino)
            return Reject(path, "the same file as " + plugin.path + ", loaded already");
    for (const Candidate& candidate : m_candidates)
        if (candidate.device == info.st_dev && candidate.inode == info.st_ino)
            return Reject(path, "the same file as " + candidate.path);
    m_candidates.push_back({path, root, info.st_dev, info.st_ino});
    return true;
}

bool PluginManager::LoadPlugin(const std::string& path, const std::string& root) {
    // The queue of a scan in progress is set aside and put back at the end, so this call sees only
    // its own candidate and loses none of the others.
    std::vector<Candidate> others = std::move(m_candidates);
    m_candidates.clear();
    bool loaded = false;
    if (Offer(path, root)) {
        const Candidate candidate = m_candidates.back();
        m_candidates.clear();
        if (std::string problem = m_probe.Problem(path); !problem.empty())
            Reject(path, problem);
        else
            loaded = Load(candidate);
    }
    m_candidates = std::move(others);
    return loaded;
}

bool PluginManager::Load(const Candidate& candidate) {
    const std::string& path = candidate.path;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the identically named exports of different plug-ins apart.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        return Reject(path, std::string("not a library: ") + (error ? error : "unknown error"));
    }
    void* exports[4] = {};
    for (int i = 0; i < 4; ++i) {
        exports[i] = ::dlsym(handle, kPluginExports[i]);
        if (!exports[i])
            return Reject(path, std::string("no export \"") + kPluginExports[i] + "\"", handle);
    }
    // These casts depend on the order of names in kPluginExports; reordering that array would give
    // the engine the wrong functions.
    const auto estimate = reinterpret_cast<EstimateFunction>(exports[0]);
    const auto create = reinterpret_cast<CreateFunction>(exports[1]);
    const auto load = reinterpret_cast<LoadFunction>(exports[2]);
    const auto describe = reinterpret_cast<DescribeFunction>(exports[3]);

    std::string description;
    try {
        description = describe();
    } catch (...) {
        return Reject(path, "\"plgID\" threw an exception", handle);
    }
    std::string fileTypes;
    // This export is optional: without it the library loads with an empty file type.
    if (void* types = ::dlsym(handle, kPluginFileTypesExport)) {
        try {
            fileTypes = reinterpret_cast<DescribeFunction>(types)();
        } catch (...) {
            return Reject(path, "\"plgFileTypes\" threw an exception", handle);
        }
        // It goes into the Open dialog's list as it stands: only a name and plain extensions.
        if (!FileTypeFilter::IsPlainType(fileTypes)) fileTypes.clear();
    }
    // Two copies of one plug-in (a user's and an installed one) would tie on every block.
    for (const LoadedPlugin& plugin : m_loaded)
        if (plugin.description == description)
            return Reject(path,
                          "a plug-in described as \"" + description + "\" is loaded already from " +
                              plugin.path,
                          handle);
    // Registration comes after every other check, so no earlier refusal has anything to
    // unregister.
    if (CGenericFactory::RegisterPluginClass(estimate, create, load, describe) != 0)
        return Reject(path, "the loading engine refused its functions", handle);

    // With root "/opt/p", the path "/opt/p/x/a.so" is shown as "x/a.so"; a path outside the root
    // is shown whole.
    const std::string base = WithSlash(candidate.root);
    const std::string source =
        path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
    LoadedPlugin plugin;
    plugin.path = path;
    plugin.description = description;
    plugin.fileTypes = fileTypes;
    plugin.message = "Plugin loaded: " + description + ". Source: " + source;
    plugin.handle = handle;
    plugin.describe = describe;
    plugin.device = candidate.device;
    plugin.inode = candidate.inode;
    m_loaded.push_back(plugin);
    m_report += plugin.message + '\n';
    if (m_status) m_status(plugin.message);
    return true;
}

// Unregistering comes before dlclose because the describe pointer that identifies the class points
// into the library. Emptying the list makes a second call, such as the destructor's, do nothing.
void PluginManager::Release() {
    for (const LoadedPlugin& plugin : m_loaded) {
        CGenericFactory::UnregisterClass(plugin.describe);
        ::dlclose(plugin.handle);
    }
    m_loaded.clear();
}
