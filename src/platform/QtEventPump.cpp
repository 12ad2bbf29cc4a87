#include "platform/QtEventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kv {

QtEventPump::QtEventPump() {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::deliverEvents(int waitMs) {
    // The wait runs from here: handling what is pending is part of it, not added to it.
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::sendPostedEvents();
    loop_.processEvents(QEventLoop::AllEvents);
    if (finished_)
        return;
    const auto left = [&] { return waitMs - static_cast<int>(waited.elapsed()); };
    if (left() <= 0)
        return;
    wake_.start(left());
    // Each call sleeps until some event arrives (the wake timer at the latest) and handles it.
    while (!finished_ && left() > 0)
        loop_.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    wake_.stop();
}

} // namespace kv
