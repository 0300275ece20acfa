#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"

/// @brief A notifier for tests that do not look at the chart library's messages.
class SilentNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t, const char*, const char*) override {}
};

/// @brief Loads the chart library from the build tree, as the viewer does at run time, and
/// sends its messages to @p notifier (none heard when null).
inline ::testing::AssertionResult LoadChartLibrary(IGrapherNotifier* notifier = nullptr) {
    static SilentNotifier silent;
    CCurvexLibrary::SetLibraryPath(MORVANE_CURVEX_LIBRARY_PATH);
    if (!CCurvexLibrary::Load())
        return ::testing::AssertionFailure() << CCurvexLibrary::ErrorText().toStdString();
    CCurvexLibrary::SetNotifier(notifier ? notifier : &silent);
    return ::testing::AssertionSuccess();
}
