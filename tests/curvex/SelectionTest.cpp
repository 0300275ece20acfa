#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "Axis.h"
#include "FlashWorker.h"
#include "Graph.h"
#include "Selection.h"
#include "TestSupport.h"

namespace {

// Three horizontal curves at y = 2, 5 and 8 over x from 0 to 10, on fixed 0..10 axes.
class SelectionTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (double level : {2.0, 5.0, 8.0})
            m_keys.push_back(addProfile(("curve " + std::to_string(int(level))).c_str(), x,
                                        std::vector<double>(x.size(), level)));
        const double low = 0;
        const double high = 10;
        m_chart->SetAxisRange(GI_XRANGE, &low, &high);
        m_chart->SetAxisRange(GI_YRANGE, &low, &high);
        paint();
    }
    SelectionState& state() { return graph().selection().state(); }
    const ChartRect& plot() { return graph().geometry().plot; }
    int column(double fraction) {
        return plot().left + static_cast<int>(plot().width() * fraction);
    }
    // The row a click is measured against for a curve at height y.
    int hitRow(double y) {
        const double d = plot().height();
        return static_cast<int>(plot().top + d - d * y / 10 + 1);
    }
    void click(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(m_host.get(), Qt::LeftButton, modifiers, QPoint(x, y));
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_host.get(), static_cast<Qt::Key>(k), modifiers);
    }
    std::int32_t selected() {
        std::int32_t key = -1;
        m_chart->GetSelectedProfile(&key);
        return key;
    }
    bool allShown() {
        for (const auto& item : graph().profiles())
            if (!item.second->shown()) return false;
        return true;
    }

    std::vector<std::int32_t> m_keys;
};

TEST_F(SelectionTest, ClickWithinTwoPixelsOfACurveHitsIt) {
    const int x = column(0.35);
    const std::vector<std::pair<int, std::int32_t>> clicks{{hitRow(2) - 2, m_keys[0]},
                                                           {hitRow(2) - 3, 0},
                                                           {hitRow(5) + 2, m_keys[1]},
                                                           {hitRow(8) + 3, 0}};
    for (const auto& [y, expected] : clicks) {
        click(x, y);
        EXPECT_EQ(selected(), expected) << y;
    }
}

TEST_F(SelectionTest, ClickingACurveMakesItBlinkAndEmptySpaceStopsIt) {
    click(column(0.35), hitRow(5));
    EXPECT_EQ(selected(), m_keys[1]);
    EXPECT_FALSE(graph().selection().workerStopped());
    EXPECT_EQ(state().flashingIndex, 1);
    click(column(0.35), hitRow(3.5));
    EXPECT_EQ(selected(), 0);
    EXPECT_TRUE(graph().selection().workerStopped());
    EXPECT_TRUE(allShown());
    click(column(0.35), hitRow(5));
    click(plot().left - 3, hitRow(5));  // outside the plot
    EXPECT_TRUE(graph().selection().workerStopped());
}

TEST_F(SelectionTest, GroupsBlinkTogether) {
    std::int32_t group = 0;
    m_chart->CreateGroup(&group);
    m_chart->AddProfileToGroup(m_keys[0], group);
    m_chart->AddProfileToGroup(m_keys[1], group);
    click(column(0.35), hitRow(2));
    EXPECT_EQ(state().groupFlashing, 1);
    EXPECT_EQ(state().flashingGroup, group);
    EXPECT_FALSE(graph().selection().workerStopped());

    click(column(0.35), hitRow(5));  // same group: the blinking goes on undisturbed
    EXPECT_EQ(state().flashCommand, SelectionState::Keep);
    EXPECT_EQ(state().flashingGroup, group);
    EXPECT_EQ(selected(), m_keys[1]);

    click(column(0.35), hitRow(5), Qt::ControlModifier);  // only this curve
    EXPECT_EQ(state().groupFlashing, 0);
    EXPECT_EQ(state().flashingGroup, -1);
    EXPECT_EQ(state().flashingIndex, 1);
    EXPECT_FALSE(graph().selection().workerStopped());
}

TEST_F(SelectionTest, TabWalksTheCurvesInKeyOrder) {
    std::vector<std::int32_t> picked;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        picked.push_back(selected());
    }
    EXPECT_EQ(picked, (std::vector<std::int32_t>{m_keys[0], m_keys[1], m_keys[2], m_keys[0]}));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(selected(), m_keys[2]);
}

TEST_F(SelectionTest, FreeMarkerMovesByOnePixelOfData) {
    m_chart->SetMarkerPos(0, 5, 5);
    key(Qt::Key_Right);
    double x = 0;
    double y = 0;
    m_chart->GetMarkerPos(&x, &y);
    EXPECT_DOUBLE_EQ(x, 5 + 10.0 / plot().width());
    EXPECT_EQ(y, 5);
    key(Qt::Key_End);
    m_chart->GetMarkerPos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    m_chart->SetSelectionMode(SM_HORIZONTAL, nullptr);
    key(Qt::Key_Home);
    m_chart->GetMarkerPos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
}

TEST_F(SelectionTest, MarkerKeysWalkTheSelectedCurve) {
    const std::int32_t five = addProfile("five", {0, 1, 2, 3, 4}, {0, 1, 4, 9, 16});
    m_chart->SetMarkerPos(five, 0, 0);
    EXPECT_EQ(state().markerIndex, 0);
    const std::vector<std::pair<int, int>> moves{
        {Qt::Key_PageUp, 4}, {Qt::Key_Left, 3}, {Qt::Key_Up, 3},      {Qt::Key_Home, 0},
        {Qt::Key_Right, 1},  {Qt::Key_End, 4},  {Qt::Key_PageDown, 0}};
    for (const auto& [k, index] : moves) {
        key(k);
        EXPECT_EQ(state().markerIndex, index) << k;
    }
    double x = 0;
    double y = 0;
    key(Qt::Key_End);
    m_chart->GetMarkerPos(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 16);
}

TEST_F(SelectionTest, LegendClicksPickNamedCurves) {
    std::int32_t unnamed = 0;
    m_chart->AddProfile("", 0, &unnamed);
    const std::int32_t last = addProfile("last", {0, 10}, {1, 1});
    m_chart->EnableItem(GI_LEGEND, 1);
    m_chart->SetValue(GI_LEGENDPOSITION, LegendSettings::Left);
    paint();
    const ChartGeometry& g = graph().geometry();
    ASSERT_TRUE(g.legendShown);
    const int entry = g.entryHeight;
    click(g.legend.left + 5, g.legend.top + 3 * entry + entry / 2);  // fourth named entry
    EXPECT_EQ(selected(), last);
    EXPECT_EQ(state().flashingIndex, 4);  // position among all curves, the unnamed one counted

    m_chart->SetMarkerPos(0, 3, 3);
    m_chart->SetSelectionMode(SM_HORIZONTAL, nullptr);
    click(g.legend.left + 5, g.legend.top + entry / 2);
    double x = 0;
    double y = 0;
    m_chart->GetMarkerPos(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
    int mode = 0;
    m_chart->GetSelectionMode(&mode);
    EXPECT_EQ(mode, SM_HORIZONTAL);
}

TEST_F(SelectionTest, FlashStepsHideFirstThenShow) {
    Selection& selection = graph().selection();
    state().selectedKey = m_keys[0];
    EXPECT_EQ(selection.flashStep(), 300);
    EXPECT_FALSE(graph().findProfile(m_keys[0]).shown());
    EXPECT_EQ(selection.flashStep(), 700);
    EXPECT_TRUE(graph().findProfile(m_keys[0]).shown());

    std::int32_t group = 0;
    m_chart->CreateGroup(&group);
    m_chart->AddProfileToGroup(m_keys[1], group);
    m_chart->AddProfileToGroup(m_keys[2], group);
    state().groupFlashing = 1;
    state().flashingGroup = group;
    EXPECT_EQ(selection.flashStep(), 300);
    EXPECT_FALSE(graph().findProfile(m_keys[1]).shown());
    EXPECT_FALSE(graph().findProfile(m_keys[2]).shown());
    EXPECT_TRUE(graph().findProfile(m_keys[0]).shown());
}

TEST_F(SelectionTest, BlinkingProfileCanBeDeleted) {
    state().selectedKey = m_keys[0];
    m_chart->DeleteProfile(m_keys[0]);
    state().selectedKey = m_keys[0];  // as a running worker may still see it
    EXPECT_EQ(graph().selection().flashStep(), 300);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SelectionTest, WorkerThreadBlinksAndStops) {
    m_chart->SetFlashDuration(200, 200);
    ASSERT_EQ(m_chart->FlashProfile(m_keys[2]), S_OK);
    const Profile& profile = graph().findProfile(m_keys[2]);
    auto waitFor = [&](bool shown) {
        QElapsedTimer timer;
        timer.start();
        while (profile.shown() != shown && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return profile.shown() == shown;
    };
    EXPECT_TRUE(waitFor(false));
    EXPECT_TRUE(waitFor(true));
    m_chart->DeleteProfile(0);  // under a running worker
    QCoreApplication::processEvents();
    EXPECT_EQ(m_chart->FlashProfile(0), S_OK);
    EXPECT_TRUE(graph().selection().workerStopped());
    EXPECT_TRUE(messages().empty());
}

TEST(FlashWorkerTest, NoStepRunsAfterStopReturns) {
    std::atomic<int> steps{0};
    std::atomic<bool> inStep{false};
    std::atomic<bool> overlapped{false};
    FlashWorker worker([&] {
        inStep = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++steps;
        inStep = false;
        return 1;
    });
    EXPECT_TRUE(worker.stopped());
    for (int round = 0; round < 20; ++round) {
        worker.start();
        while (steps.load() < round * 2 + 1) std::this_thread::yield();
        worker.stop();
        if (inStep) overlapped = true;
        const int after = steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        EXPECT_EQ(steps.load(), after);
    }
    EXPECT_FALSE(overlapped);
    worker.start();  // destroyed while running
}

}  // namespace
