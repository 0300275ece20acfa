/*
 * Forwards what a folder walk meets to the plug-in manager, which makes the decisions.
 */
#include "app/PluginScanner.h"

#include "app/PluginManager.h"

CPluginScanner::CPluginScanner(PluginManager& manager, std::string root)
    : m_manager(manager), m_root(std::move(root)) {}

void CPluginScanner::OnFileFound(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    m_manager.Offer(path + name, m_root);
}

bool CPluginScanner::OnFolderFound(const std::string& folder) {
    // The sense is inverted: true, for a folder the manager refuses, keeps the walk out of it.
    return !m_manager.TrustFolder(folder);
}

void CPluginScanner::OnFolderSkipped(const std::string& folder, const std::string& reason) {
    m_manager.Skip(folder, reason);
}
