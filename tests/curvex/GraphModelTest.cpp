/*
 * Checks the chart's model, Graph, without a window: the items set and read by number through
 * GraphItems, axis ranges, profiles with their points, the selection, and profile groups. Profiles
 * are addressed by the key that addProfile returns, and changes to their points also move the
 * stored data range and the axes that follow it. Refusals come in two forms: the GraphItems
 * functions return false, while Graph, its profiles and its groups throw exceptions of unrelated
 * types, which failureText turns into text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "Graph.h"
#include "GraphException.h"
#include "GraphItems.h"
#include "GroupException.h"
#include "ProfileException.h"
#include "Selection.h"

namespace {

static_assert(!std::is_base_of_v<GraphException, ProfileException> &&
                  !std::is_base_of_v<GraphException, GroupException> &&
                  !std::is_base_of_v<ProfileException, GroupException>,
              "a handler of one chart exception must not catch another");

// Catches just the named type. Any other exception leaves the function and fails the test, so a
// comparison of the text checks the type as well. Exception must be named by the caller, while
// Body is deduced.
template <class Exception, class Body>
std::string failureText(Body&& body) {
    try {
        body();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST(GraphModelTest, DefaultItems) {
    Graph g;
    const std::vector<std::pair<int, std::string>> strings{{GI_TITLE, "title"},
                                                           {GI_XLABEL, ""},
                                                           {GI_YLABEL, ""},
                                                           {GI_XFORMAT, "%5.1f"},
                                                           {GI_YFORMAT, "%5.1f"}};
    for (const auto& [item, expected] : strings) {
        std::string text;
        ASSERT_TRUE(GraphItems::string(g, item, text));
        EXPECT_EQ(text, expected) << item;
    }
    for (int item :
         {GI_TITLE, GI_XLABEL, GI_YLABEL, GI_BORDER, GI_BACKGROUND, GI_XDIGITS, GI_YDIGITS}) {
        // Starts at a value that no item is expected to have, so a getter that returns true
        // without writing its result is noticed. The flags and values below start at -1 for the
        // same reason.
        std::uint32_t color = 1;
        ASSERT_TRUE(GraphItems::color(g, item, color));
        EXPECT_EQ(color, item == GI_BACKGROUND ? 0xFFFFFFu : 0u) << item;
    }
    // Walks over the item numbers themselves, so these items must stay consecutive with GI_LEGEND
    // last.
    for (int item = GI_XAUTOSCALE; item <= GI_LEGEND; ++item) {
        int flag = -1;
        ASSERT_TRUE(GraphItems::isEnabled(g, item, flag));
        EXPECT_EQ(flag, item == GI_LEGEND ? 0 : 1) << item;
    }
    const std::vector<std::pair<int, int>> values{
        {GI_XMAJORTICKS, 4}, {GI_YMAJORTICKS, 4},     {GI_XMINORTICKS, 1},
        {GI_YMINORTICKS, 1}, {GI_MAJORTICKLENGTH, 8}, {GI_MINORTICKLENGTH, 5},
        {GI_XGRIDTYPE, 1},   {GI_YGRIDTYPE, 1},       {GI_LEGENDPOSITION, 2}};
    for (const auto& [item, expected] : values) {
        int value = -1;
        ASSERT_TRUE(GraphItems::value(g, item, value));
        EXPECT_EQ(value, expected) << item;
    }
    EXPECT_EQ(g.selection().state().showTime, 700);
    EXPECT_EQ(g.selection().state().delayTime, 300);
}

TEST(GraphModelTest, ItemsOutsideEachOperationsSetAreRejected) {
    Graph g;
    std::string text;
    std::uint32_t color = 0;
    int value = 0;
    // The bare numbers are items that the called function does not handle. The sets differ from
    // function to function, so a number refused by one may be accepted by another.
    EXPECT_FALSE(GraphItems::setString(g, 9, "x"));
    EXPECT_FALSE(GraphItems::string(g, 3, text));
    EXPECT_FALSE(GraphItems::setColor(g, 7, 0));
    EXPECT_FALSE(GraphItems::color(g, 16, color));
    EXPECT_FALSE(GraphItems::enable(g, 13, 1));
    EXPECT_FALSE(GraphItems::isEnabled(g, GI_XLABEL, value));  // settable, not queried
    EXPECT_TRUE(GraphItems::enable(g, GI_XLABEL, 1));
    EXPECT_FALSE(GraphItems::setValue(g, 22, 1));
    EXPECT_FALSE(GraphItems::value(g, 17, value));
    // Values that would hang or overflow the drawing are refused like unknown items.
    EXPECT_FALSE(GraphItems::setValue(g, GI_XMAJORTICKS, 100000));
    EXPECT_FALSE(GraphItems::setValue(g, GI_XMINORTICKS, -1));
    EXPECT_FALSE(GraphItems::setValue(g, GI_MAJORTICKLENGTH, 5000));
    EXPECT_FALSE(GraphItems::setValue(g, GI_LEGENDPOSITION, 4));
}

TEST(GraphModelTest, TitleAndLabelTextsDecideVisibility) {
    Graph g;
    // An empty text hides the title but does not replace it: the old text stays in place.
    GraphItems::setString(g, GI_TITLE, "");
    EXPECT_EQ(g.title().visible, 0);
    EXPECT_EQ(g.title().text, "title");
    GraphItems::setString(g, GI_TITLE, "Enthalpy");
    EXPECT_EQ(g.title().visible, 1);
    EXPECT_EQ(g.title().text, "Enthalpy");

    // The label is switched on first, so the check below shows that the empty text hid it.
    GraphItems::enable(g, GI_XLABEL, 1);
    GraphItems::setString(g, GI_XLABEL, "");
    EXPECT_EQ(g.xLabel().visible, 0);
    GraphItems::setString(g, GI_YLABEL, "Cp");
    EXPECT_EQ(g.yLabel().visible, 1);
}

TEST(GraphModelTest, FlagsAreStoredAsGiven) {
    Graph g;
    int flag = 0;
    GraphItems::enable(g, GI_XAUTOSCALE, 7);
    GraphItems::isEnabled(g, GI_XAUTOSCALE, flag);
    // The flag is not reduced to 0 or 1, so code that reads it must test for nonzero rather than
    // compare with 1.
    EXPECT_EQ(flag, 7);
}

TEST(GraphModelTest, TickLengthsChangeBothAxesAndGridTypeRebuildsThePen) {
    Graph g;
    int value = 0;
    GraphItems::setValue(g, GI_MAJORTICKLENGTH, 12);
    GraphItems::value(g, GI_MAJORTICKLENGTH, value);
    EXPECT_EQ(value, 12);
    // There is one item for the tick length but a field in each axis, so the y-axis is looked at
    // directly.
    EXPECT_EQ(g.yAxis().majorLength, 12);
    GraphItems::setValue(g, GI_YGRIDTYPE, LT_DOT);
    EXPECT_EQ(g.yAxis().grid.pattern(), "2 2");
    // The line type turns into a dash pattern, and the pen has to be made anew from it; otherwise
    // the grid would go on being drawn in the old style.
    EXPECT_EQ(g.yAxis().grid.pen().style(), Qt::CustomDashLine);
}

TEST(GraphModelTest, RangesMustNotBeReversed) {
    Graph g;
    EXPECT_EQ(failureText<GraphException>([&] { g.setRange(GI_XRANGE, 5, 1); }),
              "Unexpected x-range!");
    EXPECT_EQ(failureText<GraphException>([&] { g.setRange(GI_YRANGE, 5, 1); }),
              "Unexpected y-range!");
    // An end that is not finite is refused with the same text as a reversed range.
    EXPECT_EQ(failureText<GraphException>([&] { g.setRange(GI_YRANGE, 0, INFINITY); }),
              "Unexpected y-range!");
    // The refused call changed nothing, so the axis still scales itself. Only an accepted range
    // switches autoscale off, as the next lines show, and equal ends are accepted.
    EXPECT_EQ(g.xAxis().autoscale, 1);
    g.setRange(GI_XRANGE, 2, 2);
    EXPECT_EQ(g.xAxis().minimum, 2);
    EXPECT_EQ(g.xAxis().autoscale, 0);
}

TEST(GraphModelTest, LogarithmicModeIsRefusedForNegativeRanges) {
    Graph g;
    g.setRange(GI_XRANGE, -1, 10);
    // The refusal for x is silent and does not stop y from changing, so a caller has to read the
    // mode back to learn what happened.
    g.setAxisModes(true, true, true);
    EXPECT_FALSE(g.xAxis().logarithmic);
    EXPECT_TRUE(g.yAxis().logarithmic);  // 0 to 1 may go logarithmic
}

TEST(GraphModelTest, ProfilesAndTheirErrors) {
    Graph g;
    const int a = g.addProfile("a", 0x0000FF);
    const int b = g.addProfile("", 0x00FF00);
    EXPECT_LT(a, b);
    // A profile without a name stays out of the legend.
    EXPECT_FALSE(g.findProfile(b).inLegend());
    EXPECT_EQ(g.findProfile(a).line().width(), 2);
    EXPECT_EQ(failureText<GraphException>([&] { g.findProfile(99); }),
              "FindProfile: requested profile not found!");
    // Deletion looks the profile up first and so reports the text of FindProfile, while setData
    // and appendData below have a text of their own.
    EXPECT_EQ(failureText<GraphException>([&] { g.deleteProfile(99); }),
              "FindProfile: requested profile not found!");

    const double x[] = {1, 2, 3};
    const double y[] = {4, 5, 6};
    double px = 0;
    double py = 0;
    EXPECT_EQ(failureText<GraphException>([&] { g.setData(99, x, y, 3); }),
              "Requested profile not found!");
    EXPECT_EQ(failureText<GraphException>([&] { g.appendData(99, x, y, 3); }),
              "Requested profile not found!");
    // The profile exists but has no points yet. That is reported before the index is looked at,
    // since no index could be right.
    EXPECT_EQ(failureText<ProfileException>([&] { g.findProfile(a).point(0, px, py); }),
              "Empty profile accessed!");
    g.setData(a, x, y, 3);
    // A count of zero is an error and not a way to empty a profile. The three points set before
    // must survive both refused calls.
    EXPECT_EQ(failureText<ProfileException>([&] { g.setData(a, x, y, 0); }),
              "Incorrect count requested!");
    EXPECT_EQ(failureText<ProfileException>([&] { g.appendData(a, x, y, -1); }),
              "Incorrect count requested!");
    EXPECT_EQ(g.findProfile(a).count(), 3);
    // Valid indices run from 0 to count - 1, so with three points 3 is already outside.
    EXPECT_EQ(failureText<ProfileException>([&] { g.findProfile(a).point(3, px, py); }),
              "Incorrect index requested!");
    EXPECT_EQ(failureText<ProfileException>([&] { g.findProfile(a).point(-1, px, py); }),
              "Incorrect index requested!");
    g.findProfile(a).point(2, px, py);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 6);
    // Appending keeps the points already there: 3 + 2 = 5.
    g.appendData(a, x, y, 2);
    EXPECT_EQ(g.findProfile(a).count(), 5);
}

TEST(GraphModelTest, DeletingEveryProfileKeepsTheGroups) {
    Graph g;
    const int a = g.addProfile("a", 0);
    const int group = g.groups().createGroup();
    g.groups().addProfile(a, group);
    g.selection().state().selectedKey = a;
    g.selection().state().markerActive = true;
    // Key 0 stands for all profiles here, and in the selection it means that nothing is selected.
    g.deleteProfile(0);
    EXPECT_TRUE(g.profiles().empty());
    EXPECT_EQ(g.selection().state().selectedKey, 0);
    EXPECT_FALSE(g.selection().state().markerActive);
    // The group keeps the key although its profile is gone, so a key found in a group need not
    // belong to a living profile.
    EXPECT_TRUE(g.groups().contains(a, group));
}

TEST(GraphModelTest, DeletingTheSelectedProfileClearsTheSelection) {
    Graph g;
    const int a = g.addProfile("a", 0);
    const int b = g.addProfile("b", 0);
    g.selection().state().selectedKey = b;
    g.deleteProfile(a);
    // Deleting another profile must leave the selection alone.
    EXPECT_EQ(g.selection().state().selectedKey, b);
    g.deleteProfile(b);
    EXPECT_EQ(g.selection().state().selectedKey, 0);
}

TEST(GraphModelTest, DataRangeSpansEveryPointThatIsANumber) {
    Graph g;
    // Without points the range is 0 to 1, so the axes always have something to show.
    DataBounds empty = g.dataRange();
    EXPECT_EQ(empty.xMin, 0);
    EXPECT_EQ(empty.yMax, 1);
    const int a = g.addProfile("a", 0);
    const int b = g.addProfile("b", 0);
    g.addProfile("empty", 0);
    const double xa[] = {-2, 3, NAN};
    const double ya[] = {10, NAN, 50};
    const double xb[] = {7, 1};
    const double yb[] = {-4, 0};
    g.setData(a, xa, ya, 3);
    g.setData(b, xb, yb, 2);
    const DataBounds r = g.dataRange();
    EXPECT_EQ(r.xMin, -2);
    EXPECT_EQ(r.xMax, 7);
    EXPECT_EQ(r.yMin, -4);
    // The two coordinates of a point are judged separately: 50 counts for y although the x beside
    // it is not a number.
    EXPECT_EQ(r.yMax, 50);
    // Set data leaves both axes on the data range, whatever their autoscale flags.
    EXPECT_EQ(g.xAxis().minimum, -2);
    EXPECT_EQ(g.yAxis().maximum, 50);
}

// A profile left out of an axis's scaling, such as a continuation the host draws far beyond the
// other curves, leaves that axis to the others; it widens the other axis as before.
TEST(GraphModelTest, DataRangeLeavesOutWhatAProfileDoesNotScale) {
    Graph g;
    const int solid = g.addProfile("solid", 0);
    const int dashed = g.addProfile("", 0);
    const double xs[] = {300, 1000};
    const double ys[] = {20, 30};
    const double xd[] = {1000, 5000};
    const double yd[] = {30, 1e9};
    // The flags name the axes that the profile does scale. With x alone its 5000 widens the
    // x-axis, while its 1e9 leaves y at 30.
    g.setProfileScaling(dashed, GRAPHER_AXIS_X);
    g.setData(solid, xs, ys, 2);
    g.setData(dashed, xd, yd, 2);
    DataBounds r = g.dataRange();
    EXPECT_EQ(r.xMax, 5000);
    EXPECT_EQ(r.yMax, 30);
    EXPECT_EQ(g.yAxis().maximum, 30);
    // Taken out after its points came: the range it held is given up at once.
    g.setProfileScaling(dashed, GRAPHER_AXIS_X | GRAPHER_AXIS_Y);
    EXPECT_EQ(g.dataRange().yMax, 1e9);
    // With no axis left the profile has no say at all, and x shrinks back from 5000 to 1000.
    g.setProfileScaling(dashed, 0);
    r = g.dataRange();
    EXPECT_EQ(r.xMax, 1000);
    EXPECT_EQ(r.yMax, 30);
    EXPECT_EQ(failureText<GraphException>([&] { g.setProfileScaling(99, 0); }),
              "FindProfile: requested profile not found!");
}

// An autoscaled axis follows the data as curves go, so that what its range reports before the
// next paint is what that paint will scale; a fixed axis keeps its range.
TEST(GraphModelTest, AutoscaledAxesFollowDeletedProfiles) {
    Graph g;
    const int low = g.addProfile("low", 0);
    const int high = g.addProfile("high", 0);
    const double x[] = {300, 1000};
    const double yLow[] = {20, 30};
    const double yHigh[] = {80, 90};
    g.setData(low, x, yLow, 2);
    g.setData(high, x, yHigh, 2);
    // Fixed only after the data were set, because setting data puts both axes on the data range.
    g.xAxis().autoscale = 0;
    g.xAxis().minimum = 0;
    g.xAxis().maximum = 5000;
    g.deleteProfile(high);
    // The y-axis shrinks from 20 to 90 back to 20 to 30, while the fixed x-axis keeps 0 to 5000.
    EXPECT_EQ(g.yAxis().minimum, 20);
    EXPECT_EQ(g.yAxis().maximum, 30);
    EXPECT_EQ(g.xAxis().minimum, 0);
    EXPECT_EQ(g.xAxis().maximum, 5000);
}

// Infinite values cannot be placed on an axis: they widen it no more than undefined ones.
TEST(GraphModelTest, DataRangePassesOverInfiniteValues) {
    Graph g;
    const int a = g.addProfile("a", 0);
    const double x[] = {300, INFINITY, 600};
    const double y[] = {-INFINITY, 5, 7};
    g.setData(a, x, y, 3);
    const DataBounds r = g.dataRange();
    // 300 counts although the y of that point is infinite, just as 5 counts for y beside an
    // infinite x.
    EXPECT_EQ(r.xMin, 300);
    EXPECT_EQ(r.xMax, 600);
    EXPECT_EQ(r.yMin, 5);
    EXPECT_EQ(r.yMax, 7);
}

// The range the chart keeps as points come and go, against a scan of every point left.
TEST(GraphModelTest, DataRangeFollowsReplacedAppendedAndDeletedPoints) {
    Graph g;
    // Works the range out afresh from the points, independently of what the chart keeps. It does
    // not pass over NaN or infinity, so the data in this test must stay finite.
    auto scan = [&g] {
        std::vector<double> xs, ys;
        for (const auto& entry : g.profiles())
            for (int i = 0; i < entry.second->count(); ++i) {
                xs.push_back(entry.second->x()[i]);
                ys.push_back(entry.second->y()[i]);
            }
        // min_element on an empty vector returns its end, which must not be dereferenced. The
        // default bounds also match what the chart reports without points.
        if (xs.empty()) return DataBounds{};
        return DataBounds{
            *std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()),
            *std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end())};
    };
    // The step text names the change after which the kept range and the scan parted.
    auto expectScan = [&](const char* step) {
        const DataBounds kept = g.dataRange(), scanned = scan();
        EXPECT_EQ(kept.xMin, scanned.xMin) << step;
        EXPECT_EQ(kept.xMax, scanned.xMax) << step;
        EXPECT_EQ(kept.yMin, scanned.yMin) << step;
        EXPECT_EQ(kept.yMax, scanned.yMax) << step;
    };
    std::vector<int> keys;
    for (int i = 0; i < 50; ++i) {
        keys.push_back(g.addProfile("p", 0));
        // Profile i reaches from 100 + i to 200 + i, so each one has a different right end. The
        // last, with i = 49, sets the maximum of 249.
        const double x[] = {100.0 + i, 200.0 + i};
        const double y[] = {-1.0 * i, 2.0 * i};
        g.setData(keys.back(), x, y, 2);
    }
    expectScan("fifty profiles");
    EXPECT_EQ(g.dataRange().xMax, 249);
    const double smallX[] = {150, 160};
    const double smallY[] = {0, 1};
    // The profile that held the maximum gives it up, so the range has to shrink to the next one,
    // 248 from i = 48. Merely widening the kept range would miss this.
    g.setData(keys.back(), smallX, smallY, 2);
    expectScan("the widest profile replaced by narrower points");
    EXPECT_EQ(g.dataRange().xMax, 248);
    g.deleteProfile(keys[48]);
    expectScan("the next widest deleted");
    EXPECT_EQ(g.dataRange().xMax, 247);
    const double farX[] = {-5};
    const double farY[] = {1000};
    // The single point is a new minimum in x and a new maximum in y at once.
    g.appendData(keys[0], farX, farY, 1);
    expectScan("a point appended");
    EXPECT_EQ(g.dataRange().xMin, -5);
    // The exception must come before the kept range is touched, or the range would no longer fit
    // the points still there.
    EXPECT_THROW(g.setData(keys[0], farX, farY, 0), ProfileException);
    expectScan("a refused set data");
    g.addProfile("empty", 0);
    g.deleteProfile(0);
    expectScan("every profile deleted");
    // Back at the default range of 0 to 1, with nothing remembered from the deleted points.
    EXPECT_EQ(g.dataRange().xMax, 1);
}

TEST(GraphModelTest, DynamicAddDataWidensTheAxesAsPointsArrive) {
    Graph g;
    const int a = g.addProfile("a", 0);
    // The accessor returns a reference, so the mode is switched on by assignment.
    g.dynamicAddData() = 1;
    const double x[] = {0, 4};
    const double y[] = {0, 2};
    g.setData(a, x, y, 2);  // appends
    // In this mode setData adds to the points instead of replacing them, so the same two points
    // count twice and make 4.
    g.setData(a, x, y, 2);
    EXPECT_EQ(g.findProfile(a).count(), 4);
    // Autoscale is switched off by the arriving data, although the axes are still widened to hold
    // it.
    EXPECT_EQ(g.xAxis().autoscale, 0);
    EXPECT_EQ(g.yAxis().autoscale, 0);
    EXPECT_EQ(g.xAxis().maximum, 4);
}

TEST(GraphModelTest, GroupsShareOneCounterAcrossCharts) {
    Graph first;
    Graph second;
    const int a = first.groups().createGroup();
    const int b = second.groups().createGroup();
    // Only the difference is checked, because the counter also goes up for groups made in other
    // tests of the same process.
    EXPECT_EQ(b, a + 1);
}

TEST(GraphModelTest, GroupMembership) {
    Graph g;
    GroupTable& groups = g.groups();
    // A group has to be created before a profile can join it, and the failed attempt must leave no
    // entry behind.
    EXPECT_EQ(failureText<GroupException>([&] { groups.addProfile(1, 123456); }),
              "AddProfileToGroup");
    EXPECT_EQ(groups.size(), 0);
    const int first = groups.createGroup();
    const int second = groups.createGroup();
    // A group without profiles takes up one entry, so size counts entries and not profiles. The
    // first profile takes the place of the placeholder: two entries become 3 only when group first
    // gets its second key.
    EXPECT_EQ(groups.size(), 2);  // two placeholders
    EXPECT_TRUE(groups.keys(first).empty());
    groups.addProfile(5, second);
    groups.addProfile(5, first);
    groups.addProfile(6, first);
    EXPECT_EQ(groups.size(), 3);
    // Profile 5 is in both groups and joined second earlier, yet the group created earlier is
    // reported. A profile in no group gives -1.
    EXPECT_EQ(groups.groupOf(5), first);
    EXPECT_EQ(groups.groupOf(7), -1);
    EXPECT_EQ(groups.keys(first), (std::vector<int>{5, 6}));
    EXPECT_TRUE(groups.contains(5, second));
    groups.deleteGroup(first);
    // Deleting an unknown group does nothing, whereas adding to one throws.
    groups.deleteGroup(999999);
    // Deleting a group removes only its own entries, so the other membership of profile 5 now
    // comes to light.
    EXPECT_EQ(groups.groupOf(5), second);
    EXPECT_FALSE(groups.exists(first));
}

}  // namespace
