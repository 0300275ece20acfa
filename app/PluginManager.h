#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PluginProbe.h"
#include "app/PluginTrust.h"
#include "species/GenericFactory.h"

/// @brief A plug-in library that was loaded and registered with the loading engine.
struct LoadedPlugin {
    std::string path;
    /// @brief The text its "plgID" returned.
    std::string description;
    /// @brief The file type its optional "plgFileTypes" returned, "Name (*.ext)"; empty without
    /// one or when what it returned is no such file type.
    std::string fileTypes;
    /// @brief "Plugin loaded: DESCRIPTION. Source: PATH", PATH relative to the folder scanned.
    std::string message;
    void* handle = nullptr;
    DescribeFunction describe = nullptr;
    dev_t device = 0;
    ino_t inode = 0;
};

/// @brief A file or folder of the plug-in folders that was not loaded, and why.
struct SkippedPlugin {
    std::string path;
    std::string reason;
};

/// @brief Finds plug-in libraries in folders, registers each complete one with the loading
/// engine ahead of the built-in classes, and releases them again in load order.
///
/// A library is loaded only when it and every folder on its way pass the trust rule
/// (PluginTrust) and a child process has loaded it without harm (PluginProbe). Files that are
/// not libraries, libraries without the four exports, libraries whose loading or description
/// throws, crashes or hangs are listed as skipped with the reason; nothing of them is registered.
class PluginManager {
public:
    /// @brief A manager that trusts what the running user and root own.
    PluginManager();
    /// @brief A manager that trusts what @p user and root own.
    explicit PluginManager(uid_t user);
    /// @brief Releases the libraries still loaded.
    ~PluginManager();
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    /// @brief How long a library may take to load in the child that tries it out first.
    void SetLoadTimeout(int milliseconds) { m_probe = PluginProbe(milliseconds); }
    /// @brief Called with each "Plugin loaded" message as it is made.
    void SetStatusCallback(std::function<void(const std::string&)> callback);

    /// @brief Scans each folder in turn; a folder that is the same as one scanned before (by its
    /// real path) is scanned once.
    void ScanFolders(const std::vector<std::string>& folders);
    /// @brief Walks @p folder and loads what it finds; true when the whole tree was walked.
    bool ScanFolder(const std::string& folder);
    /// @brief Loads the library at @p path and registers its class; false when skipped.
    /// @param root the folder scanned, to which the message's source is relative.
    bool LoadPlugin(const std::string& path, const std::string& root);
    /// @brief During a scan: takes @p path in for loading when the checks that need no loading
    /// pass, else lists it as skipped; the scan loads what it took in when the walk ends.
    bool Offer(const std::string& path, const std::string& root);
    /// @brief True when the folder may be walked; otherwise it is listed as skipped.
    bool TrustFolder(const std::string& folder);
    /// @brief Lists @p path as skipped for @p reason.
    void Skip(const std::string& path, const std::string& reason);

    /// @brief Unregisters the classes and releases the libraries, in load order. Every object the
    /// plug-ins made must be gone by then.
    void Release();

    /// @brief The folders scanned, in order.
    const std::vector<std::string>& Folders() const { return m_folders; }
    /// @brief One "Plugin loaded" message per library, in load order.
    std::vector<std::string> Messages() const;
    const std::vector<LoadedPlugin>& Loaded() const { return m_loaded; }
    const std::vector<SkippedPlugin>& Skipped() const { return m_skipped; }
    /// @brief What the scans did, one line each in the order it happened, for a Debug log.
    const std::string& Report() const { return m_report; }

    /// @brief The manager of the program: the viewer's and morvane-cli's plug-ins. It lives until
    /// the process ends; its owner calls Release at exit.
    static PluginManager& Application();

private:
    struct Candidate {
        std::string path;
        std::string root;
        dev_t device;
        ino_t inode;
    };
    bool Load(const Candidate& candidate);
    bool Reject(const std::string& path, const std::string& reason, void* handle = nullptr);

    PluginTrust m_trust;
    PluginProbe m_probe;
    std::function<void(const std::string&)> m_status;
    std::vector<std::string> m_folders;
    std::vector<LoadedPlugin> m_loaded;
    std::vector<SkippedPlugin> m_skipped;
    std::vector<Candidate> m_candidates;
    std::string m_report;
};
