#pragma once

#include "curvex/IGrapherNotifier.h"

/// @brief The notifier used when the host installs none: a modal warning box with an OK button.
class MessageBoxNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t owner, const char* caption, const char* text) override;
};
