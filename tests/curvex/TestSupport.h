#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "curvex/IGrapher.h"

class Graph;

/// @brief One message the chart library wanted to show.
struct ShownMessage {
    std::string caption;
    std::string text;
    bool operator==(const ShownMessage& other) const {
        return caption == other.caption && text == other.text;
    }
};

/// @brief Collects the library's messages instead of showing modal boxes; installed for the
/// whole test program, so no test can block on a dialog.
class RecordingNotifier : public IGrapherNotifier {
public:
    static RecordingNotifier& instance();
    void ShowMessage(std::uintptr_t owner, const char* caption, const char* text) override;
    std::vector<ShownMessage> messages;
};

/// @brief A running chart on a 600 x 400 host widget.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// @brief The model behind the chart.
    Graph& graph();
    /// @brief Paints the host once, which lays the chart out as the user would see it.
    void paint();
    /// @brief Messages shown since the test began.
    std::vector<ShownMessage>& messages() { return RecordingNotifier::instance().messages; }
    /// @brief Adds a profile with points (x[i], y[i]); returns its key.
    std::int32_t addProfile(const char* name, const std::vector<double>& x,
                            const std::vector<double>& y, std::uint32_t color = 0x0000FF);

    std::unique_ptr<QWidget> m_host;
    IGrapher* m_chart = nullptr;
};
