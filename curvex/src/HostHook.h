#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class Graph;

/// @brief Puts a chart in front of its host window's own event handling.
///
/// An event filter on the host: the chart paints the host's client area itself, follows its
/// size (painting all of it again once a new layout has settled), and sees mouse clicks and keys
/// before the host does. Removing the hook restores the
/// host as it was.
class HostHook : public QObject {
public:
    /// @brief Installs the filter on host.
    HostHook(Graph& graph, QWidget* host);
    /// @brief Removes the filter and restores the host's attributes (if it still exists).
    ~HostHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void resize(const QSize& size);
    /// @brief Repaints the whole host once the events now waiting (the layout's) have run.
    void repaintWhenSettled();

    Graph& m_graph;
    QPointer<QWidget> m_host;
    bool m_opaquePaint;
    Qt::FocusPolicy m_focusPolicy;
    bool m_repaintQueued = false;
};
