#pragma once

#include <cstdint>
#include <string>

class IGrapherNotifier;

/// @brief Where the chart library's messages go: the installed IGrapherNotifier, or a modal
/// warning box when none is installed.
class Notifier {
public:
    /// @brief Installs notifier for the whole process; nullptr restores the message boxes.
    static void install(IGrapherNotifier* notifier);
    /// @brief Shows text under caption, owned by the window with WId owner.
    static void show(std::uintptr_t owner, const std::string& caption, const std::string& text);
};
