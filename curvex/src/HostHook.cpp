#include "HostHook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "ChartInput.h"
#include "Graph.h"
#include "Notifier.h"

namespace {

// A side of the chart follows the host only while the host is wider (higher) than this.
constexpr int kMinimumFollowedSize = 100;

}  // namespace

HostHook::HostHook(Graph& graph, QWidget* host)
    : m_graph(graph),
      m_host(host),
      m_opaquePaint(host->testAttribute(Qt::WA_OpaquePaintEvent)),
      m_focusPolicy(host->focusPolicy()) {
    // The chart covers the whole area in one copy; an erased background would only flicker.
    host->setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Keys reach a host only when it can take the focus.
    if (m_focusPolicy == Qt::NoFocus) host->setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
}

HostHook::~HostHook() {
    if (!m_host) return;
    m_host->removeEventFilter(this);
    m_host->setAttribute(Qt::WA_OpaquePaintEvent, m_opaquePaint);
    m_host->setFocusPolicy(m_focusPolicy);
}

bool HostHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_host) return false;
    switch (event->type()) {
        case QEvent::Paint:
            paint();
            return true;
        case QEvent::Resize:
            resize(static_cast<QResizeEvent*>(event)->size());
            repaintWhenSettled();
            return false;
        case QEvent::Show:
            repaintWhenSettled();
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                ChartInput::leftButton(m_graph, at.x(), at.y(),
                                       mouse->modifiers().testFlag(Qt::ControlModifier));
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            return ChartInput::keyPress(m_graph, key->key(),
                                        key->modifiers().testFlag(Qt::ShiftModifier));
        }
        default:
            return false;
    }
}

void HostHook::paint() {
    try {
        QPainter painter(m_host.data());
        // The host no longer paints itself: what lies outside the chart gets its background.
        const GrapherRect& t = m_graph.totalRect();
        const QRegion outside =
            QRegion(m_host->rect()) - QRect(t.left, t.top, t.right - t.left, t.bottom - t.top);
        for (const QRect& r : outside) painter.fillRect(r, m_host->palette().window());
        m_graph.paint(painter, m_host->font());
    } catch (...) {
        // A modal box inside a paint event would paint again under it; it follows the paint.
        const WId owner = m_host->winId();
        QMetaObject::invokeMethod(
            this,
            [owner] {
                Notifier::show(owner, "Graph", "Graph: OnDraw has invoked unexpected exception!");
            },
            Qt::QueuedConnection);
    }
}

void HostHook::repaintWhenSettled() {
    // A host that paints opaquely is trusted to have painted whatever it showed. While a window
    // is laid out anew (tiled, restored, shown), the repaint made during a resize is clipped to
    // what the host's not yet placed parents let through, and the rest would keep what lay
    // there before until the chart changed. One whole repaint once the layout has settled.
    if (m_repaintQueued) return;
    m_repaintQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_repaintQueued = false;
            if (m_host) m_host->update();
        },
        Qt::QueuedConnection);
}

void HostHook::resize(const QSize& size) {
    GrapherRect& total = m_graph.totalRect();
    if (size.width() > kMinimumFollowedSize) total.right = total.left + size.width();
    if (size.height() > kMinimumFollowedSize) total.bottom = total.top + size.height();
    m_graph.requestRepaint();
}
