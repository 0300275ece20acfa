/*
 * Drives a chart through the IGrapher interface and checks its return codes, the messages it shows
 * and the state it leaves behind. The lifecycle tests create their own chart and host and walk
 * through Init, Run and Shutdown, since that order decides which calls are accepted. The remaining
 * tests start from the running chart of the ChartTest fixture: they call m_chart, then look behind
 * the interface with graph(), at the host widget with m_host and at the reported failures with
 * messages(). A return code and a message are separate results, so several tests compare both.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLibrary>
#include <functional>
#include <memory>
#include <string>

#include "Graph.h"
#include "Grapher.h"
#include "Selection.h"
#include "TestSupport.h"

namespace {

using Call = std::function<HRESULT(IGrapher&)>;

// Operations that need a running chart, with arguments that would otherwise succeed.
std::vector<std::pair<const char*, Call>> runningOnlyCalls() {
    // These are static because the lambdas run after this function has returned; being static,
    // they also need no capture.
    static double x[1] = {0};
    static std::int32_t key = 0;
    static std::string text;
    // The order matters on a running chart: AddProfile writes the key that SetProfileScaling then
    // uses, and CreateGroup overwrites it later.
    return {
        {"AddProfile", [](IGrapher& c) { return c.AddProfile("a", 0, &key); }},
        {"SetProfileScaling", [](IGrapher& c) { return c.SetProfileScaling(key, 0); }},
        {"SetString", [](IGrapher& c) { return c.SetString(GI_TITLE, "t"); }},
        {"GetString", [](IGrapher& c) { return c.GetString(GI_TITLE, &text); }},
        {"SetValue", [](IGrapher& c) { return c.SetValue(GI_XMAJORTICKS, 3); }},
        {"SetAxisMode", [](IGrapher& c) { return c.SetAxisMode(1, 2); }},
        {"GetAxisRange", [](IGrapher& c) { return c.GetAxisRange(GI_XRANGE, x, x); }},
        {"CreateGroup", [](IGrapher& c) { return c.CreateGroup(&key); }},
        {"SetFlashDuration", [](IGrapher& c) { return c.SetFlashDuration(500, 500); }},
        {"RunPropertiesDialog", [](IGrapher& c) { return c.RunPropertiesDialog(); }},
        {"PushClipboard", [](IGrapher& c) { return c.PushClipboard(); }},
    };
}

// Runs the same list of calls in three states: before Init, between Init and Run, and running. A
// new operation that needs a running chart belongs in that list.
TEST(GrapherLifecycleTest, OperationsWaitForInitAndRun) {
    QWidget host;
    host.resize(300, 200);
    IGrapher* chart = CurvexCreateGrapher();
    EXPECT_EQ(chart->SetRedraw(1), E_FAIL);
    EXPECT_EQ(chart->Shutdown(), E_FAIL);
    for (const auto& [name, call] : runningOnlyCalls()) EXPECT_EQ(call(*chart), E_FAIL) << name;

    ASSERT_EQ(chart->Init(host.winId()), S_OK);
    // Init alone is enough for SetRedraw, which is why it is tested here and not in the list.
    EXPECT_EQ(chart->SetRedraw(1), S_OK);
    for (const auto& [name, call] : runningOnlyCalls()) EXPECT_EQ(call(*chart), E_FAIL) << name;

    ASSERT_EQ(chart->Run(), S_OK);
    // Any non-negative HRESULT counts as success. Comparing with S_OK would be too strict, because
    // RunPropertiesDialog answers S_FALSE.
    for (const auto& [name, call] : runningOnlyCalls()) EXPECT_GE(call(*chart), 0) << name;

    chart->AddRef();  // a second holder keeps the object beyond Shutdown
    // Shutdown gives up one reference itself: creation holds 1, AddRef makes 2, Shutdown leaves 1
    // and the Release below reaches 0.
    EXPECT_EQ(chart->Shutdown(), S_OK);
    // A null key gives E_POINTER on a running chart, so E_FAIL here shows that the state is
    // checked before the arguments.
    EXPECT_EQ(chart->AddProfile("b", 0, nullptr), E_FAIL);
    EXPECT_EQ(chart->Release(), 0u);
}

TEST(GrapherLifecycleTest, InitNeedsALiveWindow) {
    IGrapher* chart = CurvexCreateGrapher();
    EXPECT_EQ(chart->Init(0), E_HANDLE);
    WId dead = 0;
    {
        // winId() makes Qt create a native window, which is destroyed with the widget at the end
        // of this block. The number kept in dead then names no living window.
        QWidget gone;
        dead = gone.winId();
    }
    EXPECT_EQ(chart->Init(dead), E_HANDLE);
    // A failed Init takes no reference and drops none, so the one from creation is still there to
    // release.
    EXPECT_EQ(chart->Release(), 0u);
}

TEST(GrapherLifecycleTest, RunHooksTheHostAndShutdownGivesItBack) {
    QWidget host;
    host.resize(300, 200);
    IGrapher* chart = CurvexCreateGrapher();
    chart->Init(host.winId());
    chart->Run();
    // Run claims the painting of the host by setting this attribute on it; Shutdown has to clear
    // it again, or the plain widget would no longer get its background erased.
    EXPECT_TRUE(host.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage painted = host.grab().toImage();
    EXPECT_EQ(painted.pixelColor(150, 100), Qt::white);
    chart->Shutdown();
    EXPECT_FALSE(host.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(host.focusPolicy(), Qt::NoFocus);
}

// The host is destroyed while the chart is running. Profile, colour and clipboard calls must still
// succeed, so none of them may depend on the widget being there.
TEST(GrapherLifecycleTest, HostMayGoFirst) {
    auto host = std::make_unique<QWidget>();
    IGrapher* chart = CurvexCreateGrapher();
    chart->Init(host->winId());
    chart->Run();
    host.reset();
    std::int32_t key = 0;
    EXPECT_EQ(chart->AddProfile("a", 0, &key), S_OK);
    EXPECT_EQ(chart->SetColor(GI_BACKGROUND, 0), S_OK);
    EXPECT_EQ(chart->PushClipboard(), S_OK);
    EXPECT_EQ(chart->Shutdown(), S_OK);
}

TEST(GrapherLifecycleTest, TheSharedLibraryExportsTheFactory) {
    QLibrary library(QStringLiteral(CURVEX_LIBRARY_FILE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Factory = IGrapher* (*)();
    // The symbol is looked up by its plain name, so the factory must be exported without C++ name
    // mangling; otherwise resolve returns null.
    auto create = reinterpret_cast<Factory>(library.resolve("CurvexCreateGrapher"));
    ASSERT_NE(create, nullptr);
    IGrapher* chart = create();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->AddProfile("a", 0, nullptr), E_FAIL);
    EXPECT_EQ(chart->Release(), 0u);
}

using GrapherTest = ChartTest;

TEST_F(GrapherTest, NullArgumentsGiveEPointer) {
    std::int32_t key = addProfile("a", {0, 1}, {0, 1});
    // A valid partner for the calls that take two pointers, so that the null one is the sole
    // reason for the refusal.
    double d = 0;
    // A braced list is evaluated from left to right, so the calls have all run, in this order,
    // before the first result is compared.
    const std::vector<std::pair<const char*, HRESULT>> results{
        {"AddProfile", m_chart->AddProfile(nullptr, 0, &key)},
        {"AddProfile key", m_chart->AddProfile("b", 0, nullptr)},
        {"GetProfileColor", m_chart->GetProfileColor(key, nullptr)},
        {"SetProfileTemplate", m_chart->SetProfileTemplate(key, 1, 0, LT_CUSTOM, nullptr)},
        {"GetMarkerPos", m_chart->GetMarkerPos(&d, nullptr)},
        {"GetSelectedProfile", m_chart->GetSelectedProfile(nullptr)},
        {"CreateGroup", m_chart->CreateGroup(nullptr)},
        {"SetData", m_chart->SetData(key, nullptr, &d, 1)},
        {"AppendData", m_chart->AppendData(key, &d, nullptr, 1)},
        {"GetData", m_chart->GetData(key, 1, nullptr, &d)},
        {"SetString", m_chart->SetString(GI_TITLE, nullptr)},
        {"SetAxisRange", m_chart->SetAxisRange(GI_XRANGE, nullptr, &d)},
        {"GetString", m_chart->GetString(GI_TITLE, nullptr)},
        {"GetColor", m_chart->GetColor(GI_TITLE, nullptr)},
        {"GetAxisMode", m_chart->GetAxisMode(1, nullptr)},
        {"GetSelectionMode", m_chart->GetSelectionMode(nullptr)},
        {"GetValue", m_chart->GetValue(GI_LEGENDPOSITION, nullptr)},
        {"GetAxisRange", m_chart->GetAxisRange(GI_XRANGE, &d, nullptr)},
        {"GetTotalRect", m_chart->GetTotalRect(nullptr)},
        {"IsEnabledItem", m_chart->IsEnabledItem(GI_TITLE, nullptr)},
        {"LoadProperties", m_chart->LoadProperties(nullptr)},
        {"Serialize", m_chart->Serialize(nullptr)},
    };
    for (const auto& [name, result] : results) EXPECT_EQ(result, E_POINTER) << name;
    // A null argument is reported by the return code alone; no message is shown to the user.
    EXPECT_TRUE(messages().empty());
}

TEST_F(GrapherTest, UnknownItemsGiveEInvalidArg) {
    std::string text;
    std::uint32_t color = 0;
    int value = 0;
    std::int32_t flag = 0;
    double d = 0;
    EXPECT_EQ(m_chart->SetString(2, "x"), E_INVALIDARG);
    EXPECT_EQ(m_chart->GetString(12, &text), E_INVALIDARG);
    EXPECT_EQ(m_chart->SetColor(16, 0), E_INVALIDARG);
    EXPECT_EQ(m_chart->GetColor(3, &color), E_INVALIDARG);
    EXPECT_EQ(m_chart->EnableItem(31, 1), E_INVALIDARG);
    // An item may be known to one call and unknown to another: GI_YLABEL exists, but it cannot be
    // asked whether it is enabled.
    EXPECT_EQ(m_chart->IsEnabledItem(GI_YLABEL, &flag), E_INVALIDARG);
    EXPECT_EQ(m_chart->SetValue(30, 1), E_INVALIDARG);
    EXPECT_EQ(m_chart->GetValue(36, &value), E_INVALIDARG);
    EXPECT_EQ(m_chart->SetAxisRange(4, &d, &d), E_INVALIDARG);
    EXPECT_EQ(m_chart->GetAxisRange(1, &d, &d), E_INVALIDARG);
    // The profile must exist, so that the scaling value 4 is the one thing wrong with the next
    // call.
    std::int32_t key = 0;
    m_chart->AddProfile("a", 0, &key);
    EXPECT_EQ(m_chart->SetProfileScaling(key, 4), E_INVALIDARG);
    EXPECT_TRUE(messages().empty());
}

TEST_F(GrapherTest, AxisModes) {
    const double low = -1;
    const double high = 5;
    std::int32_t mode = 0;
    // The X range of -1 to 5 reaches below zero, where a logarithm does not exist. SetAxisMode
    // still answers S_OK but leaves the axis linear, so a caller has to read the mode back to know
    // whether it was taken.
    ASSERT_EQ(m_chart->SetAxisRange(GI_XRANGE, &low, &high), S_OK);
    EXPECT_EQ(m_chart->SetAxisMode(GRAPHER_AXIS_X, GRAPHER_LOGARITHMIC), S_OK);
    EXPECT_EQ(m_chart->GetAxisMode(GRAPHER_AXIS_X, &mode), S_OK);
    EXPECT_EQ(mode, GRAPHER_LINEAR);
    EXPECT_EQ(m_chart->GetAxisMode(GRAPHER_AXIS_Y, &mode), S_OK);
    EXPECT_EQ(mode, GRAPHER_LINEAR);  // not named, not changed
    EXPECT_EQ(m_chart->SetAxisMode(GRAPHER_AXIS_Y, GRAPHER_LOGARITHMIC), S_OK);
    EXPECT_EQ(m_chart->GetAxisMode(GRAPHER_AXIS_Y, &mode), S_OK);
    EXPECT_EQ(mode, GRAPHER_LOGARITHMIC);
    EXPECT_EQ(m_chart->SetAxisMode(4, GRAPHER_LINEAR), E_INVALIDARG);
    EXPECT_EQ(m_chart->SetAxisMode(GRAPHER_AXIS_X, 3), E_INVALIDARG);
    EXPECT_EQ(m_chart->GetAxisMode(3, &mode), E_INVALIDARG);
}

// Both E_UNEXPECTED and E_FAIL can come with the same message: DeleteProfile and GetProfileColor
// fail in the same lookup but return different codes. SetData reports the missing profile in words
// of its own.
TEST_F(GrapherTest, ChartFailuresAreShownUnderGrapher) {
    std::uint32_t color = 0;
    EXPECT_EQ(m_chart->DeleteProfile(42), E_UNEXPECTED);
    EXPECT_EQ(m_chart->GetProfileColor(42, &color), E_FAIL);
    const double x[] = {1};
    EXPECT_EQ(m_chart->SetData(42, x, x, 1), E_UNEXPECTED);
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "FindProfile: requested profile not found!"},
                                         {"Grapher", "FindProfile: requested profile not found!"},
                                         {"Grapher", "Requested profile not found!"}}));
}

TEST_F(GrapherTest, ReversedAxisRangeIsAnUnexpectedFailureWithAutoscaleOff) {
    const double low = 5;
    const double high = 1;
    // Starts at 1 so that the 0 read back below must have been written by IsEnabledItem.
    std::int32_t autoscale = 1;
    EXPECT_EQ(m_chart->SetAxisRange(GI_YRANGE, &low, &high), E_UNEXPECTED);
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "SetAxisRange: unexpected exception!"}}));
    // The failed call is not undone completely: autoscale is switched off before the range 5 to 1
    // is refused, and it stays off.
    m_chart->IsEnabledItem(GI_YAUTOSCALE, &autoscale);
    EXPECT_EQ(autoscale, 0);
}

// The message is the operation's name plus a fixed ending. A null name, or one of 128 characters
// or more, is replaced by "Grapher"; 127 characters is the longest name kept.
TEST_F(GrapherTest, UnexpectedFailureMessages) {
    EXPECT_EQ(Grapher::unexpectedMessage("SetData"), "SetData: unexpected exception!");
    EXPECT_EQ(Grapher::unexpectedMessage(nullptr), "Grapher: unexpected exception!");
    EXPECT_EQ(Grapher::unexpectedMessage(std::string(128, 'a').c_str()),
              "Grapher: unexpected exception!");
    EXPECT_EQ(Grapher::unexpectedMessage(std::string(127, 'a').c_str()),
              std::string(127, 'a') + ": unexpected exception!");

    // A profile without points gives the marker nothing to stand on, which brings up the same
    // message through a real call.
    std::int32_t empty = 0;
    m_chart->AddProfile("empty", 0, &empty);
    EXPECT_EQ(m_chart->SetMarkerPos(empty, 1, 1), E_UNEXPECTED);
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "SetMarkerPos: unexpected exception!"}}));
}

TEST_F(GrapherTest, GroupOperations) {
    std::int32_t group = 0;
    ASSERT_EQ(m_chart->CreateGroup(&group), S_OK);
    const std::int32_t key = addProfile("a", {0, 1}, {0, 1});
    EXPECT_EQ(m_chart->AddProfileToGroup(key, group), S_OK);
    EXPECT_EQ(m_chart->StartFlashGroup(group), S_OK);
    // Starting a group that is already flashing is no error; S_FALSE tells that nothing new was
    // started.
    EXPECT_EQ(m_chart->StartFlashGroup(group), S_FALSE);
    EXPECT_EQ(m_chart->StopFlashGroup(group), S_OK);
    EXPECT_TRUE(graph().selection().workerStopped());
    EXPECT_TRUE(messages().empty());

    // No group has this key. AddProfileToGroup and DeleteGroup answer S_OK all the same, and the
    // three calls leave two messages, so S_OK does not mean that the group was found.
    EXPECT_EQ(m_chart->AddProfileToGroup(key, group + 1000), S_OK);
    EXPECT_EQ(m_chart->StartFlashGroup(group + 1000), E_INVALIDARG);
    EXPECT_EQ(m_chart->DeleteGroup(group + 1000), S_OK);
    EXPECT_EQ(messages(),
              (std::vector<ShownMessage>{{"Grapher", "AddProfileToGroup: unexpected exception!"},
                                         {"Grapher", "group not found!: unexpected exception!"}}));
}

TEST_F(GrapherTest, DataOperations) {
    const std::int32_t key = addProfile("a", {1, 2, 3}, {10, 20, 30});
    // The -1 entries show which elements GetData wrote. Asking for 4 of 3 points copies nothing,
    // and asking for 2 leaves the third element alone.
    double x[4] = {-1, -1, -1, -1};
    double y[4] = {-1, -1, -1, -1};
    EXPECT_EQ(m_chart->GetData(key, 4, x, y), E_INVALIDARG);
    EXPECT_EQ(x[0], -1);
    EXPECT_EQ(m_chart->GetData(key, 2, x, y), S_OK);
    EXPECT_EQ(x[1], 2);
    EXPECT_EQ(y[1], 20);
    EXPECT_EQ(x[2], -1);

    m_chart->EnableItem(GI_XAUTOSCALE, 0);
    double low = 0;
    double high = 0;
    // With autoscale off the range still reads 1 to 3, the extent of the data.
    m_chart->GetAxisRange(GI_XRANGE, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    const double more[] = {7};
    // Appending x = 7 moves the upper end from 3 to 7 even though autoscale is off.
    EXPECT_EQ(m_chart->AppendData(key, more, more, 1), S_OK);
    m_chart->GetAxisRange(GI_XRANGE, &low, &high);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(m_chart->AppendData(key, more, more, 0), E_UNEXPECTED);
    // One message for two refused calls: the zero count is shown to the user, while the
    // E_INVALIDARG from GetData was silent.
    EXPECT_EQ(messages(), (std::vector<ShownMessage>{{"Grapher", "Incorrect count requested!"}}));
}

TEST_F(GrapherTest, ProfileTemplate) {
    const std::int32_t key = addProfile("a", {0, 1}, {0, 1}, 0x112233);
    // Width 0 is refused before anything is applied, so the profile keeps its colour 0x112233 as
    // well.
    EXPECT_EQ(m_chart->SetProfileTemplate(key, 0, 0x00FF00, LT_DASH, nullptr), E_INVALIDARG);
    std::uint32_t color = 0;
    m_chart->GetProfileColor(key, &color);
    EXPECT_EQ(color, 0x112233u);
    EXPECT_EQ(m_chart->SetProfileTemplate(key, 3, 0x00FF00, LT_CUSTOM, "6 3"), S_OK);
    const LineTemplate& line = graph().findProfile(key).line().lineTemplate();
    EXPECT_EQ(line.width, 3);
    EXPECT_EQ(line.color, 0x00FF00u);
    EXPECT_EQ(line.pattern, "6 3");
    EXPECT_EQ(m_chart->SetProfileColor(key, 0xABCDEF), S_OK);
    m_chart->GetProfileColor(key, &color);
    EXPECT_EQ(color, 0xABCDEFu);
}

TEST_F(GrapherTest, SelectionModeAndFlashDuration) {
    const std::int32_t key = addProfile("a", {0, 1}, {0, 1});
    ASSERT_EQ(m_chart->FlashProfile(key), S_OK);
    EXPECT_FALSE(graph().selection().workerStopped());
    // The mode 3 is refused, yet the call has already stopped the flashing. The profile must end
    // up shown, because flashing may have left it hidden at that moment.
    EXPECT_EQ(m_chart->SetSelectionMode(3, nullptr), E_INVALIDARG);
    EXPECT_TRUE(graph().selection().workerStopped());
    EXPECT_TRUE(graph().findProfile(key).shown());

    LineTemplate marker;
    marker.width = 3;
    marker.color = 0x00FF00;
    marker.type = LT_DOT;
    EXPECT_EQ(m_chart->SetSelectionMode(SM_HORIZONTAL, &marker), S_OK);
    int mode = 0;
    m_chart->GetSelectionMode(&mode);
    EXPECT_EQ(mode, SM_HORIZONTAL);
    // The marker's line type is turned into a dash pattern: LT_DOT becomes "2 2".
    EXPECT_EQ(graph().markerLine().pattern(), "2 2");
    EXPECT_EQ(graph().markerLine().width(), 3);

    // The first duration is not stored as given: 150 becomes 700, while the 500 is kept.
    EXPECT_EQ(m_chart->SetFlashDuration(150, 500), S_OK);
    EXPECT_EQ(graph().selection().state().showTime, 700);
    EXPECT_EQ(graph().selection().state().delayTime, 500);
    EXPECT_EQ(m_chart->RunPropertiesDialog(), S_FALSE);
}

// GetTotalRect hands out a pointer to the chart's own rectangle, so rect shows the new values
// after SetTotalRect without being fetched again.
TEST_F(GrapherTest, TotalRectMovesTheHost) {
    GrapherRect* rect = nullptr;
    ASSERT_EQ(m_chart->GetTotalRect(&rect), S_OK);
    EXPECT_EQ(rect->right, 600);
    EXPECT_EQ(rect->bottom, 400);
    EXPECT_EQ(m_chart->SetTotalRect(10, 20, 410, 320), S_OK);
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->right, 410);
    // The host gets position and size, not corners: 410 - 10 = 400 wide and 320 - 20 = 300 high.
    EXPECT_EQ(m_host->geometry(), QRect(10, 20, 400, 300));
    // The chart now starts 10 pixels into its host; the strip before it is the host's.
    const QImage shot = m_host->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 100), m_host->palette().window().color());
    EXPECT_EQ(shot.pixelColor(11, 100), Qt::black);  // the border
    EXPECT_EQ(m_chart->SetTotalRect(0, 0, 2000000000, 10), E_INVALIDARG);
}

TEST_F(GrapherTest, ClipboardImageAtPrintResolution) {
    addProfile("a", {0, 1}, {0, 1});
    ASSERT_EQ(m_chart->PushClipboard(), S_OK);
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(944, 708));
    // 11811 dots per metre is 300 per inch (300 / 0.0254), so 944 x 708 pixels print at about 80 x
    // 60 mm.
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    EXPECT_EQ(image.dotsPerMeterY(), 11811);
    EXPECT_EQ(graph().totalRect().right, 600);  // the chart's own rectangle is back

    EXPECT_EQ(m_chart->SetResolution(0, 600, 300), E_INVALIDARG);
    // A huge size is accepted here and fails when the image is to be made. The clipboard must then
    // still hold the earlier image.
    EXPECT_EQ(m_chart->SetResolution(100000, 100000, 100000), S_OK);
    EXPECT_EQ(m_chart->PushClipboard(), E_ABORT);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(944, 708));
}

}  // namespace
