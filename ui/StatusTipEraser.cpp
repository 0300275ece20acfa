#include "ui/StatusTipEraser.h"

#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QWidget>

bool StatusTipEraser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched->isWidgetType()) {
        // An empty tip travels up to the main window, which clears its status bar with it.
        QStatusTipEvent empty{QString()};
        QCoreApplication::sendEvent(watched, &empty);
    }
    return QObject::eventFilter(watched, event);
}
