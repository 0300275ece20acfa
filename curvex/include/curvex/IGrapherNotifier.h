#pragma once

#include <cstdint>

#include "curvex/CurvexExport.h"

/// @brief Shows the chart library's messages to the user.
///
/// The library shows a modal warning box by default. A host that wants its messages elsewhere,
/// or a test that must never block on a modal box, installs its own notifier.
class CURVEX_EXPORT IGrapherNotifier {
public:
    /// @brief Shows text under caption; owner is the WId of the window that owns the message
    /// (0 when none). Texts are 8-bit Latin-1.
    virtual void ShowMessage(std::uintptr_t owner, const char* caption, const char* text) = 0;

protected:
    ~IGrapherNotifier() = default;
};

/// @brief Replaces the notifier of every chart in the process; nullptr restores the message
/// boxes. The caller keeps ownership and keeps the object alive while it is installed.
extern "C" CURVEX_EXPORT void CurvexSetNotifier(IGrapherNotifier* notifier);
