#pragma once

#include "core/FrameLoop.h"

#include <QEventLoop>
#include <QTimer>

namespace kv {

// Delivers Qt's pending events between frames and waits for more until the pass is over.
class QtEventPump : public EventPump {
public:
    QtEventPump();
    void deliverEvents(int waitMs) override;
    bool finished() const override { return finished_; }
    void finish() { finished_ = true; }

private:
    QEventLoop loop_;
    QTimer wake_;
    bool finished_ = false;
};

} // namespace kv
