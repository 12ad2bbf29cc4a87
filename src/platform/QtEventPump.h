#pragma once

#include "core/FrameLoop.h"
#include "core/ports/Clock.h"
#include "platform/SystemServices.h"

#include <QEventLoop>
#include <QTimer>

namespace kv {

// Delivers Qt's pending events between frames and waits for more until the pass is over.
class QtEventPump : public EventPump {
public:
    // `clock`: what the wait is measured with; none: the system's monotonic clock.
    explicit QtEventPump(Clock* clock = nullptr);
    void deliverEvents(int waitMs) override;
    bool finished() const override { return finished_; }
    void finish() { finished_ = true; }

private:
    SystemClock systemClock_;
    Clock& clock_;
    QEventLoop loop_;
    QTimer wake_;
    bool finished_ = false;
};

} // namespace kv
