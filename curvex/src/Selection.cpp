/*
 * Turns picks on curves and direct host calls into a blinking curve, a blinking group or a marker
 * position. A pick takes two steps: selectOnCurve records the key and a flash command, then
 * afterPick acts on it, or in a marker mode turns the marker on. For a new blink stopFlashing,
 * which resets flashingGroup, must come before the new group is stored, and startWorker comes
 * last, since flashStep on the worker reads this state at each blink.
 */
#include "Selection.h"

#include <mutex>
#include <stdexcept>

#include "Graph.h"

Selection::Selection(Graph& graph) : m_graph(graph), m_worker([this] { return flashStep(); }) {}

Selection::~Selection() = default;

// The worker is stopped first, as one more blink could hide a profile that the loop has just
// shown. selectedKey and groupFlashing keep their values, so callers set those themselves.
void Selection::stopFlashing() {
    m_worker.stop();
    m_state.flashingGroup = -1;
    for (const auto& entry : m_graph.profiles()) entry.second->setShown(true);
    m_graph.requestRepaint();
}

// A running worker is left alone with its phases; after a stop, phase 0 makes the first flashStep
// hide its target.
void Selection::startWorker() {
    if (!m_worker.stopped()) return;
    m_groupPhase = 0;
    m_singlePhase = 0;
    m_worker.start();
}

void Selection::showGroup(int id, bool shown, bool repaint) {
    for (int key : m_graph.groups().keys(id))
        if (Profile* p = m_graph.profile(key)) p->setShown(shown);
    if (repaint) m_graph.requestRepaint();
}

void Selection::takePoint(const Profile& profile, int index) {
    m_state.markerX = profile.x()[index];
    m_state.markerY = profile.y()[index];
    m_state.markerIndex = index;
}

// With control the hit curve is to blink alone and the marker moves to its point; Keep means that
// it already blinks alone. Without control a grouped curve stands for its whole group, and Keep
// means that the blinking group contains it.
void Selection::selectOnCurve(int position, int key, int point, bool control) {
    m_state.selectedKey = key;
    GroupTable& groups = m_graph.groups();
    if (control) {
        if (Profile* p = m_graph.profile(key)) takePoint(*p, point);
        if (m_state.groupFlashing || position != m_state.flashingIndex || m_worker.stopped()) {
            m_state.flashCommand = SelectionState::Start;
            m_state.flashingIndex = position;
        } else {
            m_state.flashCommand = SelectionState::Keep;
        }
        m_state.groupFlashing = 0;
        return;
    }
    m_state.groupFlashing = 0;
    if (groups.contains(key, m_state.flashingGroup)) {
        m_state.flashCommand = SelectionState::Keep;
        m_state.groupFlashing = 1;
        return;
    }
    m_state.flashCommand = SelectionState::Start;
    if (groups.groupOf(key) == -1)
        m_state.flashingIndex = position;
    else
        m_state.groupFlashing = 1;
}

void Selection::afterPick() {
    if (isMarkerMode()) {
        showGroup(m_state.flashingGroup, true);
        m_state.markerActive = true;
        return;
    }
    if (m_state.flashCommand == SelectionState::Keep) return;
    showGroup(m_state.flashingGroup, true);
    stopFlashing();
    if (m_state.flashCommand != SelectionState::Start || m_state.selectedKey == 0) return;
    {
        std::lock_guard<std::mutex> lock(m_graph.dataMutex());
        // The group is looked up here because stopFlashing has just set flashingGroup to -1. A
        // curve without a group falls back to blinking alone.
        const int group = m_graph.groups().groupOf(m_state.selectedKey);
        if (m_state.groupFlashing && group != -1)
            m_state.flashingGroup = group;
        else
            m_state.groupFlashing = 0;
    }
    startWorker();
}

// Phase 0 hides the target and waits delayTime, phase 1 shows it and waits showTime: with the
// defaults, 300 ms hidden, then 700 ms shown.
int Selection::flashStep() {
    int pause = m_state.delayTime;
    {
        std::lock_guard<std::mutex> lock(m_graph.dataMutex());
        if (m_state.groupFlashing) {
            showGroup(m_state.flashingGroup, m_groupPhase != 0, false);
            pause = m_groupPhase ? m_state.showTime : m_state.delayTime;
            m_groupPhase ^= 1;
        } else {
            Profile* p = m_graph.profile(m_state.selectedKey);
            // The profile may have been deleted under a running worker: nothing to blink.
            if (!p) return pause;
            p->setShown(m_singlePhase != 0);
            pause = m_singlePhase ? m_state.showTime : m_state.delayTime;
            m_singlePhase ^= 1;
        }
    }
    m_graph.requestRepaintAsync();
    return pause;
}

void Selection::flashProfile(int key) {
    if (key == 0) {
        m_state.selectedKey = 0;
        stopFlashing();
        return;
    }
    // The result is not needed; the lookup stands ahead of any change so that, should it throw,
    // the current blinking and selection stay as they were.
    m_graph.findProfile(key);
    // A profile that blinked before must not stay hidden when another one takes over.
    stopFlashing();
    m_state.mode = SM_FLASH;
    m_state.groupFlashing = 0;
    m_state.selectedKey = key;
    m_state.flashingIndex = m_graph.position(key);
    startWorker();
}

void Selection::setMarkerPos(int key, double x, double y) {
    if (key == 0) {
        m_state.selectedKey = 0;
        m_state.mode = SM_VERTICAL;
        m_state.markerX = x;
        m_state.markerY = y;
        m_state.markerPointShown = false;
        m_state.markerActive = true;
        return;
    }
    const Profile& p = m_graph.findProfile(key);
    if (p.count() == 0) throw std::logic_error("marker on a profile without points");
    // Takes the first point whose x is not below the asked one, not the nearest: for points at 1,
    // 2 and 4, x = 3 gives index 2. Past the last point, as with x = 9, this preset last index
    // stays.
    int index = p.count() - 1;
    for (int i = 0; i < p.count(); ++i) {
        if (p.x()[i] >= x) {
            index = i;
            break;
        }
    }
    takePoint(p, index);
    m_state.selectedKey = key;
    m_state.mode = SM_VERTICAL;
    m_state.markerPointShown = true;
    showGroup(m_state.flashingGroup, true, false);
    m_state.markerActive = true;
    m_graph.requestRepaint();
}

Selection::GroupStart Selection::startFlashGroup(int id) {
    if (m_state.groupFlashing && m_state.flashingGroup == id) return GroupStart::AlreadyFlashing;
    showGroup(m_state.flashingGroup, true, false);
    stopFlashing();
    if (!m_graph.groups().exists(id)) return GroupStart::NotFound;
    m_state.groupFlashing = 1;
    m_state.flashingGroup = id;
    startWorker();
    return GroupStart::Started;
}

void Selection::stopFlashGroup(int id) {
    m_state.groupFlashing = 0;
    showGroup(id, true, false);
    stopFlashing();
}

bool Selection::setSelectionMode(int mode, const LineTemplate* markerLine) {
    stopFlashing();
    if (mode < SM_FLASH || mode > SM_HORIZONTAL) return false;
    std::lock_guard<std::mutex> lock(m_graph.selectionMutex());
    m_state.mode = mode;
    if (mode != SM_FLASH && markerLine) m_graph.markerLine().assign(*markerLine);
    return true;
}

void Selection::setFlashDuration(int showTime, int delayTime) {
    // Each duration is judged alone: (500, 100) sets showTime to 500 and leaves delayTime as it
    // was.
    if (showTime >= 200 && showTime <= 1000) m_state.showTime = showTime;
    if (delayTime >= 200 && delayTime <= 1000) m_state.delayTime = delayTime;
}
