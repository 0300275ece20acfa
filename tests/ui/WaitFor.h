#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

// Lets events run until @p done or ten seconds have passed; a guard against hanging, not a
// measure of speed.
template <typename Condition>
bool WaitFor(Condition done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}
