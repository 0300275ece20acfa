#pragma once

#include "curvex/IGrapherNotifier.h"

/// @brief The notifier used when the host installs none: a modal warning box with an OK button.
class MessageBoxNotifier : public IGrapherNotifier {
public:
    /// @brief Shows a modal warning box owned by the window with WId owner.
    void ShowMessage(std::uintptr_t owner, const char* caption, const char* text) override;
};
