#pragma once

#include <string>

#include "app/ScanDisk.h"

class PluginManager;

/// @brief Offers every file of a plug-in folder tree to the plug-in manager, which loads what it
/// took in once the walk has ended.
///
/// Folders that fail the manager's trust rule are not walked, and the manager learns why.
class CPluginScanner : public CScanDisk {
public:
    /// @param root the folder the walk starts from, to which sources are shown relative.
    CPluginScanner(PluginManager& manager, std::string root);

    void OnFileFound(const std::string& folder, const std::string& name) override;
    bool OnFolderFound(const std::string& folder) override;
    void OnFolderSkipped(const std::string& folder, const std::string& reason) override;

private:
    PluginManager& m_manager;
    std::string m_root;
};
