#include "platform/QtEventPump.h"

#include <QCoreApplication>

namespace kv {

QtEventPump::QtEventPump(Clock* clock) : clock_(clock ? *clock : systemClock_) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void QtEventPump::deliverEvents(int waitMs) {
    // The wait runs from here: handling what is pending is part of it, not added to it.
    const std::uint32_t start = clock_.tickCount();
    QCoreApplication::sendPostedEvents();
    loop_.processEvents(QEventLoop::AllEvents);
    // Each round sleeps until some event arrives (the wake timer at the latest) and handles it.
    while (!finished_) {
        const auto waited = static_cast<std::int64_t>(ticksBetween(start, clock_.tickCount()));
        if (waited >= waitMs)
            break;
        wake_.start(static_cast<int>(waitMs - waited));
        loop_.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    wake_.stop();
}

} // namespace kv
