#include "platform/WindowPlacement.h"

#include "platform/TwipGeometry.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kv {

namespace {

const QString kFollowerName = QStringLiteral("kv-placement-follower");

QPoint cornerOnScreen(const QWidget& anchor, AnchorCorner corner) {
    // A window's position is that of its frame, also before the frame is known.
    return corner == AnchorCorner::OuterFrame ? anchor.pos() : anchor.mapToGlobal(QPoint(0, 0));
}

bool hasAppeared(const QWidget& w) {
    const QWindow* handle = w.windowHandle();
    return w.isVisible() && handle && handle->isExposed();
}

// Keeps one window placed beside its anchor until both have appeared on the screen. It lives
// as a child of the placed window and stops when done, when the window is hidden, or when
// either window goes away.
class Follower : public QObject {
public:
    explicit Follower(QWidget& window) : QObject(&window), window_(&window) {
        setObjectName(kFollowerName);
        window.installEventFilter(this);
        watchHandle(window);
    }

    void aim(QWidget& anchor, int leftTwips, int topTwips, AnchorCorner corner) {
        if (anchor_ != &anchor) {
            if (anchor_)
                anchor_->removeEventFilter(this);
            anchor_ = &anchor;
            anchor.installEventFilter(this);
            watchHandle(anchor);
        }
        left_ = leftTwips;
        top_ = topTwips;
        corner_ = corner;
    }

    // Moves the window to its place now; stops following once both windows have appeared.
    void place() {
        if (!window_ || !anchor_) {
            stop();
            return;
        }
        const QPoint corner = cornerOnScreen(*anchor_, corner_);
        window_->move(corner.x() + px(left_), corner.y() + px(top_));
        if (hasAppeared(*window_) && hasAppeared(*anchor_))
            stop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            // The window system's window exists from now on: its exposure can be seen.
            if (auto* w = qobject_cast<QWidget*>(watched))
                watchHandle(*w);
            break;
        case QEvent::Move:
            if (watched == anchor_)
                place();
            break;
        case QEvent::Expose:
            place();
            break;
        case QEvent::Hide:
            if (watched == window_)
                stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchHandle(QWidget& w) {
        if (QWindow* handle = w.windowHandle()) {
            handle->removeEventFilter(this); // installed once, however often it is shown
            handle->installEventFilter(this);
        }
    }

    void stop() {
        setObjectName(QString());
        for (QWidget* w : {window_.data(), anchor_.data()}) {
            if (!w)
                continue;
            w->removeEventFilter(this);
            if (QWindow* handle = w->windowHandle())
                handle->removeEventFilter(this);
        }
        deleteLater();
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> anchor_;
    int left_ = 0;
    int top_ = 0;
    AnchorCorner corner_ = AnchorCorner::OuterFrame;
};

} // namespace

void placeRelativeTo(QWidget& window, QWidget& anchor, int leftTwips, int topTwips,
                     AnchorCorner corner) {
    // One follower per window; a later call takes over the one still running.
    auto* follower = static_cast<Follower*>(
        window.findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly));
    if (!follower)
        follower = new Follower(window);
    follower->aim(anchor, leftTwips, topTwips, corner);
    follower->place();
}

void placeCentredOver(QWidget& window, QWidget& anchor) {
    const QSize outer = anchor.frameGeometry().size();
    const QSize own = window.frameGeometry().size();
    placeRelativeTo(window, anchor, (outer.width() - own.width()) / 2 * kTwipsPerPixel,
                    (outer.height() - own.height()) / 2 * kTwipsPerPixel, AnchorCorner::OuterFrame);
}

} // namespace kv
