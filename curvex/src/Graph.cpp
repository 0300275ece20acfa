/*
 * Keeps a chart's profiles, the cached range over their points and the two axis ranges in step,
 * and hands painting to ChartPainter. New points widen the cached range; when points may have gone
 * it is recomputed or marked stale, and dataRange rescans a stale range on demand. After new
 * points both axes take the data range, after a deletion or scaling change just the autoscaled
 * ones. The operations that change profiles hold the data lock, and the private helpers rely on it
 * because the mutex is not recursive. A repaint needs setHost first and then hook.
 */
#include "Graph.h"

#include <QMetaObject>
#include <climits>
#include <cmath>

#include "ChartPainter.h"
#include "GraphException.h"
#include "HostHook.h"
#include "ProfileException.h"
#include "Selection.h"

Graph::Graph()
    : m_repaintContext(std::make_unique<QObject>()),
      m_painter(std::make_unique<ChartPainter>()),
      m_selection(std::make_unique<Selection>(*this)) {}

Graph::~Graph() {
    m_selection.reset();
    // Members are destroyed in reverse order of declaration, which would leave the hook until
    // after the painter and the profiles. Resetting it here removes it while the chart it refers
    // to is still whole.
    m_hook.reset();
}

void Graph::setHost(QWidget* host) {
    if (!host) throw GraphException("Incorrect parent window supplied!");
    m_host = host;
    m_total = {0, 0, host->width(), host->height()};
}

void Graph::hook() {
    if (!m_host) throw GraphException("HookChain: failed to install hook!");
    // The old hook must go first: a plain assignment would build the new one while the old one
    // still stood on the host.
    m_hook.reset();
    m_hook = std::make_unique<HostHook>(*this, m_host.data());
}

void Graph::unhook() {
    m_hook.reset();
}

void Graph::requestRepaint() {
    if (m_redraw && m_hook && m_host) m_host->repaint();
}

void Graph::requestRepaintAsync() {
    // The call runs in the thread the context object belongs to, which is the one that constructed
    // the chart, so the chart has to be created on the host's thread.
    QMetaObject::invokeMethod(
        m_repaintContext.get(), [this] { requestRepaint(); }, Qt::QueuedConnection);
}

void Graph::paint(QPainter& out, const QFont& defaultFont) {
    m_painter->paint(*this, out, defaultFont);
}

void Graph::paintPicture(QPainter& p, const QFont& defaultFont) {
    m_painter->paintPicture(*this, p, defaultFont);
}

int Graph::addProfile(const std::string& name, std::uint32_t color) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    // Keys grow with creation, so key order is creation order; after a wrap the next free
    // key is taken.
    int key = m_lastKey;
    // From INT_MAX the search goes on at 1, so key 0 is not handed out and can mean every profile
    // in deleteProfile. With 1 and 2 taken after a wrap, the result is 3. Coming back to m_lastKey
    // ends the search, and the emplace below fails if that key is taken too.
    do {
        key = key == INT_MAX ? 1 : key + 1;
    } while (m_profiles.count(key) != 0 && key != m_lastKey);
    auto inserted = m_profiles.emplace(key, nullptr);
    if (!inserted.second) throw GraphException("AddProfile failed!");
    inserted.first->second = std::make_unique<Profile>(key, name, color);
    m_lastKey = key;
    return key;
}

Profile& Graph::findProfile(int key) {
    Profile* found = profile(key);
    if (!found) throw GraphException("FindProfile: requested profile not found!");
    return *found;
}

Profile* Graph::profile(int key) const {
    auto it = m_profiles.find(key);
    return it == m_profiles.end() ? nullptr : it->second.get();
}

// Counts entries in key order: with keys 2, 5 and 9, key 5 is at position 1.
int Graph::position(int key) const {
    int index = 0;
    for (const auto& entry : m_profiles) {
        if (entry.first == key) return index;
        ++index;
    }
    return -1;
}

void Graph::deleteProfile(int key) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    SelectionState& state = m_selection->state();
    if (key == 0) {
        m_profiles.clear();
        recomputeRange();
        state.selectedKey = 0;
    } else {
        // An unknown key throws here, before anything has changed. A profile without points did
        // not contribute to the range, so removing it needs no rescan.
        if (findProfile(key).count() != 0) m_rangeStale = true;
        m_profiles.erase(key);
        if (state.selectedKey == key) state.selectedKey = 0;
    }
    state.flashingIndex = -1;
    state.markerActive = false;
    followData();
}

// May rewrite the cached range although it is const, so the callers in this class hold the data
// lock.
DataBounds Graph::dataRange() const {
    if (m_rangeStale) recomputeRange();
    return m_range;
}

void Graph::setProfileScaling(int key, int axes) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    Profile& target = findProfile(key);
    if (target.scaledAxes() == axes) return;
    target.setScaledAxes(axes);
    // Points that leave an axis may have held an end of its range.
    if (target.count() != 0) m_rangeStale = true;
    followData();
}

void Graph::followData() {
    const DataBounds range = dataRange();
    if (m_xAxis.autoscale) {
        m_xAxis.minimum = range.xMin;
        m_xAxis.maximum = range.xMax;
    }
    if (m_yAxis.autoscale) {
        m_yAxis.minimum = range.yMin;
        m_yAxis.maximum = range.yMax;
    }
}

void Graph::widenRange(const DataBounds& b, int axes) const {
    // Comparisons written so that a bound that is not a number is passed over.
    if ((axes & GRAPHER_AXIS_X) && b.xMin <= b.xMax) {
        // Until an axis has been set, the first bounds replace its default ends instead of being
        // merged with them. After that the range only grows: 2 to 6 widened by 4 to 9 gives 2 to
        // 9.
        if (!m_rangeXSet || b.xMin < m_range.xMin) m_range.xMin = b.xMin;
        if (!m_rangeXSet || b.xMax > m_range.xMax) m_range.xMax = b.xMax;
        m_rangeXSet = true;
    }
    if ((axes & GRAPHER_AXIS_Y) && b.yMin <= b.yMax) {
        if (!m_rangeYSet || b.yMin < m_range.yMin) m_range.yMin = b.yMin;
        if (!m_rangeYSet || b.yMax > m_range.yMax) m_range.yMax = b.yMax;
        m_rangeYSet = true;
    }
}

void Graph::recomputeRange() const {
    m_range = DataBounds{};
    m_rangeXSet = false;
    m_rangeYSet = false;
    m_rangeStale = false;
    for (const auto& entry : m_profiles)
        if (entry.second->count() != 0)
            widenRange(entry.second->bounds(), entry.second->scaledAxes());
}

Profile& Graph::lookUpForData(int key) {
    Profile* found = profile(key);
    if (!found) throw GraphException("Requested profile not found!");
    return *found;
}

// Ignores the autoscale flags, unlike followData, so new points also replace a range given through
// setRange.
void Graph::setRangesToData() {
    const DataBounds range = dataRange();
    m_xAxis.minimum = range.xMin;
    m_xAxis.maximum = range.xMax;
    m_yAxis.minimum = range.yMin;
    m_yAxis.maximum = range.yMax;
}

void Graph::setData(int key, const double* x, const double* y, int count) {
    // Hands over before locking, because appendData takes the same mutex.
    if (m_dynamicAddData) {
        appendData(key, x, y, count);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        Profile& target = lookUpForData(key);
        // Replaced points may have held an end of the range; new ones only widen it.
        if (target.count() != 0) m_rangeStale = true;
        try {
            target.setData(x, y, count);
        } catch (...) {
            // A failed call may have changed the points, even of a profile that was empty before,
            // so the range is rescanned at the next request.
            m_rangeStale = true;
            throw;
        }
        widenRange(target.bounds(), target.scaledAxes());
    }
    requestRepaint();
    std::lock_guard<std::mutex> lock(m_dataMutex);
    setRangesToData();
}

void Graph::appendData(int key, const double* x, const double* y, int count) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    Profile& target = lookUpForData(key);
    if (!m_dynamicAddData) {
        target.appendData(x, y, count);
        widenRange(target.bounds(), target.scaledAxes());
    } else {
        if (count <= 0) throw ProfileException("Incorrect count requested!");
        m_xAxis.autoscale = 0;
        m_yAxis.autoscale = 0;
        for (int i = 0; i < count; ++i) {
            // X gains half of the span from the minimum, Y half of the overshoot. With X at 0 to
            // 10, a point at 10 moves the maximum to 15; with a Y maximum of 10, a point at 12
            // moves it to 13. This headroom holds for the repaints in the loop, and
            // setRangesToData then sets the plain data range.
            if (x[i] >= m_xAxis.maximum) m_xAxis.maximum = x[i] + (x[i] - m_xAxis.minimum) * 0.5;
            if (y[i] <= m_yAxis.minimum) m_yAxis.minimum = y[i] - (m_yAxis.minimum - y[i]) * 0.5;
            if (y[i] >= m_yAxis.maximum) m_yAxis.maximum = y[i] + (y[i] - m_yAxis.maximum) * 0.5;
            target.appendData(x + i, y + i, 1);
            widenRange(target.bounds(), target.scaledAxes());
            requestRepaint();
        }
    }
    setRangesToData();
}

void Graph::setRange(int item, double minimum, double maximum) {
    const bool x = item == GI_XRANGE;
    // Infinite or undefined ends cannot be drawn; they fail like a reversed range.
    if (!(minimum <= maximum) || !std::isfinite(minimum) || !std::isfinite(maximum))
        throw GraphException(x ? "Unexpected x-range!" : "Unexpected y-range!");
    AxisSettings& axis = x ? m_xAxis : m_yAxis;
    axis.minimum = minimum;
    axis.maximum = maximum;
    // Without this, followData would overwrite the range at the next deletion or scaling change.
    axis.autoscale = 0;
}

void Graph::setAxisModes(bool x, bool y, bool logarithmic) {
    for (AxisSettings* axis : {x ? &m_xAxis : nullptr, y ? &m_yAxis : nullptr}) {
        if (!axis) continue;
        // A refused logarithmic request makes the axis linear, whatever it was before: -1 to 10 is
        // refused, 0 to 10 accepted.
        axis->logarithmic = logarithmic && axis->minimum >= 0 && axis->maximum >= 0;
    }
}
