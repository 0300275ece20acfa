#pragma once

#include <QObject>

/// @brief Takes a widget's status tip out of the status bar when the pointer leaves it.
///
/// Tool buttons put their action's tip in the status bar on entering but leave it there; install
/// this as an event filter on them.
class StatusTipEraser : public QObject {
    Q_OBJECT

public:
    explicit StatusTipEraser(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
