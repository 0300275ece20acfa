/*
 * Turns mouse clicks and key presses into changes of the selection: the picked profile, the
 * marker's point and the command to start, keep or stop the flashing. A click goes to the legend
 * or the plot by the rectangles of the stored geometry, and the result is left in the shared
 * SelectionState for afterPick() to act on. Tab walks the profiles; in a marker mode other keys
 * move the marker along the selected profile or freely over the axis ranges. The two public entry
 * points take the selection mutex and the private helpers run under it, so a helper must not lock
 * it again.
 */
#include "ChartInput.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Axis.h"
#include "Graph.h"
#include "Selection.h"

namespace {

// A click closer than this many pixels to a curve's row hits the curve.
constexpr int kHitDistance = 3;

// Rounds towards minus infinity, where int division rounds towards zero: -1 over 20 gives -1, not
// 0. The divisor must not be 0.
int floorDiv(int a, int b) {
    return static_cast<int>(std::floor(double(a) / b));
}

// Data x under pixel column x of the plot.
double dataX(const AxisSettings& axis, const ChartRect& plot, int x) {
    const double offset = double(x) - plot.left;
    if (!axis.logarithmic)
        return axis.minimum + offset / plot.width() * (axis.maximum - axis.minimum);
    // The width is shared by majorCount + 1 decades, each cut to whole pixels. With 400 pixels and
    // majorCount 2 a decade takes 133, so offset 266 from minimum 1 gives 10^2 = 100.
    const double decade = std::trunc(double(plot.width()) / (std::max(0, axis.majorCount) + 1));
    return std::pow(10.0, std::log10(axis.minimum) + offset / decade);
}

// Pixel row of data y, as the hit test counts it.
int hitRow(const AxisSettings& axis, const ChartRect& plot, double y) {
    // On a linear axis from 0 to 10, with the plot's top at 20 and a height of 200, y = 2.5 gives
    // 20 + 200 - 50 + 1 = 171.
    const double d = plot.height();
    if (!axis.logarithmic)
        return Axis::toPixel(plot.top + d - d * (y - axis.minimum) / (axis.maximum - axis.minimum) +
                             1);
    const double decade = d / (std::max(0, axis.majorCount) + 1);
    return Axis::toPixel(plot.bottom - 2 -
                         decade * (std::log10(y) - std::floor(std::log10(axis.minimum))));
}

}  // namespace

void ChartInput::leftButton(Graph& graph, int x, int y, bool control) {
    std::lock_guard<std::mutex> lock(graph.selectionMutex());
    Selection& selection = graph.selection();
    SelectionState& state = selection.state();
    // 0 means that no profile is selected. It is cleared before the hit test, so a legend click
    // past the last entry reaches afterPick() with nothing selected.
    state.selectedKey = 0;
    if (selection.isMarkerMode()) state.markerPointShown = false;
    if (graph.profiles().empty()) return;
    const ChartGeometry& geometry = graph.geometry();
    if (geometry.legendShown && geometry.legend.strictlyContains(x, y)) {
        // In a marker mode the legend picks nothing and leaves the marker alone.
        if (selection.isMarkerMode()) {
            state.flashCommand = SelectionState::Stop;
            return;
        }
        legendClick(graph, x, y);
    } else if (!geometry.tooSmall && geometry.plot.strictlyContains(x, y)) {
        plotClick(graph, x, y, control);
    } else {
        state.flashCommand = SelectionState::Stop;
        selection.showGroup(state.flashingGroup, true);
    }
    // Comes last because it works on the key, index and flash command that the branches above
    // leave behind.
    selection.afterPick();
}

void ChartInput::legendClick(Graph& graph, int x, int y) {
    Selection& selection = graph.selection();
    SelectionState& state = selection.state();
    const ChartGeometry& g = graph.geometry();
    // A legend without entries has an entry size of 0 and is still shown; raising the size to 1
    // keeps the divisions below valid.
    const int w = std::max(1, g.entryWidth);
    const int h = std::max(1, g.entryHeight);
    int entry = 0;
    // Entries run along the rows at the bottom and down the columns at the sides. In a bottom
    // legend 400 wide with entries of 120 by 15, three fit in a row, so a click 130 across and 20
    // down hits entry 1 * 3 + 1 = 4.
    if (graph.legend().position == LegendSettings::Bottom)
        entry =
            floorDiv(y - g.legend.top, h) * (g.legend.width() / w) + floorDiv(x - g.legend.left, w);
    else
        entry = floorDiv(x - g.legend.left, w) * (g.legend.height() / h) +
                floorDiv(y - g.legend.top, h);
    // The entry counts named profiles only; step over the unnamed ones to find its position.
    int position = 0;
    int named = 0;
    const Profile* picked = nullptr;
    for (const auto& item : graph.profiles()) {
        // The && skips named++ for a profile outside the legend, while position counts that
        // profile too. With A, an unnamed B and C, entry 1 is C at position 2.
        if (item.second->inLegend() && named++ == entry) {
            picked = item.second.get();
            break;
        }
        ++position;
    }
    if (!picked) {
        state.flashCommand = SelectionState::Stop;
        return;
    }
    state.selectedKey = picked->key();
    // A click on the profile that already flashes changes nothing while the worker runs. After the
    // worker has stopped, the index alone no longer counts and the group decides.
    if (position == state.flashingIndex && !selection.workerStopped()) {
        state.flashCommand = SelectionState::Keep;
    } else if (graph.groups().contains(picked->key(), state.flashingGroup)) {
        state.flashCommand = SelectionState::Keep;
    } else {
        state.flashCommand = SelectionState::Start;
        state.flashingIndex = position;
    }
}

// Tries the profiles in order and stops at the first whose curve passes close enough to the click,
// so where curves cross the earlier one wins.
void ChartInput::plotClick(Graph& graph, int x, int y, bool control) {
    Selection& selection = graph.selection();
    SelectionState& state = selection.state();
    const ChartRect& plot = graph.geometry().plot;
    const double u = dataX(graph.xAxis(), plot, x);
    bool found = false;
    int position = -1;
    for (const auto& item : graph.profiles()) {
        ++position;
        const Profile& p = *item.second;
        const int count = p.count();
        if (count == 0) continue;
        // Finds the first point at or right of u. The negated comparison also steps over an x that
        // is not a number; j equals count when no point reaches u.
        int j = 0;
        while (j < count && !(p.x()[j] >= u)) ++j;
        if (j > 0 && j < count) {
            const double x0 = p.x()[j - 1];
            const double x1 = p.x()[j];
            const double y0 = p.y()[j - 1];
            const double y1 = p.y()[j];
            // Interpolates the curve at the click: between (2, 10) and (4, 20), u = 2.5 gives 10 +
            // 10 * 0.5 / 2 = 12.5.
            const double yAtU = x1 == x0 ? y1 : y0 + (y1 - y0) * (u - x0) / (x1 - x0);
            selection.takePoint(p, j);
            // From here on, a later profile that does not span the click can no longer replace the
            // taken point with one of its ends.
            found = true;
            if (std::abs(y - hitRow(graph.yAxis(), plot, yAtU)) < kHitDistance) {
                selection.selectOnCurve(position, p.key(), j, control);
                if (selection.isMarkerMode()) state.markerPointShown = true;
                return;
            }
        } else if (!found) {
            selection.takePoint(p, j == 0 ? 0 : count - 1);
        }
    }
    state.flashCommand = SelectionState::Stop;
}

bool ChartInput::keyPress(Graph& graph, int key, bool shift) {
    std::lock_guard<std::mutex> lock(graph.selectionMutex());
    // tab() relies on this check: it reads keys[index] without testing for an empty list.
    if (graph.profiles().empty()) return false;
    Selection& selection = graph.selection();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        tab(graph, shift || key == Qt::Key_Backtab);
        return true;
    }
    if (!selection.isMarkerMode()) return false;
    // With a profile selected the marker goes from point to point; with none it moves in pixel
    // steps.
    const bool moved =
        selection.state().selectedKey != 0 ? moveOnProfile(graph, key) : moveFree(graph, key);
    if (moved) graph.requestRepaint();
    return false;
}

void ChartInput::tab(Graph& graph, bool backwards) {
    Selection& selection = graph.selection();
    SelectionState& state = selection.state();
    std::vector<int> keys;
    for (const auto& item : graph.profiles()) keys.push_back(item.first);
    const auto current = std::find(keys.begin(), keys.end(), state.selectedKey.load());
    int index = 0;
    if (current != keys.end()) {
        const int size = static_cast<int>(keys.size());
        // The modulo wraps at both ends: with 3 profiles, forwards from 2 gives 3 % 3 = 0 and
        // backwards from 0 gives 2 % 3 = 2. Adding size - 1 keeps the sum from going negative.
        // Without a current profile, index stays 0 in both directions.
        index = (static_cast<int>(current - keys.begin()) + (backwards ? size - 1 : 1)) % size;
    }
    state.selectedKey = keys[index];
    const Profile& p = *graph.profile(keys[index]);
    if (p.count() == 0) return;
    // The point index carries over from curve to curve, cut to the new length: 50 on a profile of
    // 20 points becomes 19.
    state.markerIndex = std::clamp(state.markerIndex, 0, p.count() - 1);
    selection.takePoint(p, state.markerIndex);
    if (selection.isMarkerMode()) {
        state.markerPointShown = true;
        // Walking the curves with the keyboard places the marker just as a click does.
        state.markerActive = true;
    } else {
        state.flashCommand = SelectionState::Start;
        state.flashingIndex = index;
        selection.afterPick();
    }
    graph.requestRepaint();
}

bool ChartInput::moveOnProfile(Graph& graph, int key) {
    Selection& selection = graph.selection();
    SelectionState& state = selection.state();
    const Profile* p = graph.profile(state.selectedKey);
    // Without points last would be -1, which is no valid upper end for the clamp.
    if (!p || p->count() == 0) return false;
    const int last = p->count() - 1;
    int f = std::clamp(state.markerIndex, 0, last);
    switch (key) {
        case Qt::Key_PageUp:
            f = std::min(f + 10, last);
            break;
        case Qt::Key_PageDown:
            f = std::max(f - 10, 0);
            break;
        case Qt::Key_End:
            f = last;
            break;
        case Qt::Key_Home:
            f = 0;
            break;
        case Qt::Key_Left:
            f = std::max(f - 1, 0);
            break;
        case Qt::Key_Right:
            f = std::min(f + 1, last);
            break;
        // Up and Down keep the index but count as handled, so the marker is still set on its point
        // and repainted.
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return false;
    }
    selection.takePoint(*p, f);
    state.markerPointShown = true;
    return true;
}

bool ChartInput::moveFree(Graph& graph, int key) {
    SelectionState& state = graph.selection().state();
    const AxisSettings& xa = graph.xAxis();
    const AxisSettings& ya = graph.yAxis();
    const double dx = graph.geometry().pixelX;
    const double dy = graph.geometry().pixelY;
    double x = state.markerX;
    double y = state.markerY;
    switch (key) {
        case Qt::Key_PageUp:
            // Moves ten pixels, or to the end when fewer remain: with maximum 100 and dx 0.5 the
            // limit is 95, so x = 97 goes to 100.
            x = x < xa.maximum - 10 * dx ? x + 10 * dx : xa.maximum;
            y = y < ya.maximum - 10 * dy ? y + 10 * dy : ya.maximum;
            break;
        case Qt::Key_PageDown:
            x = x > xa.minimum + 10 * dx ? x - 10 * dx : xa.minimum;
            y = y > ya.minimum + 10 * dy ? y - 10 * dy : ya.minimum;
            break;
        case Qt::Key_End:
            x = xa.maximum;
            y = ya.maximum;
            break;
        case Qt::Key_Home:
            x = xa.minimum;
            y = ya.minimum;
            break;
        case Qt::Key_Left:
            x = x > xa.minimum ? x - dx : xa.minimum;
            break;
        case Qt::Key_Right:
            x = x < xa.maximum ? x + dx : xa.maximum;
            break;
        case Qt::Key_Up:
            y = y < ya.maximum ? y + dy : ya.maximum;
            break;
        case Qt::Key_Down:
            y = y > ya.minimum ? y - dy : ya.minimum;
            break;
        default:
            return false;
    }
    // The keys may have changed both coordinates, but just the one that the mode's line can follow
    // is stored.
    if (state.mode == SM_VERTICAL)
        state.markerX = x;
    else
        state.markerY = y;
    return true;
}
