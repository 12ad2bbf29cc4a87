#include "platform/QtEventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kv {

QtEventPump::QtEventPump() {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::deliverEvents(int waitMs) {
    QCoreApplication::sendPostedEvents();
    loop_.processEvents(QEventLoop::AllEvents);
    if (waitMs <= 0 || finished_)
        return;
    QElapsedTimer waited;
    waited.start();
    wake_.start(waitMs);
    // Each call sleeps until some event arrives (the wake timer at the latest) and handles it.
    while (!finished_ && waited.elapsed() < waitMs)
        loop_.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    wake_.stop();
}

} // namespace kv
