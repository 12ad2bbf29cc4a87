#include "audio/MusicWindow.h"

#include "platform/PlainText.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace kv {

MusicWindow::MusicWindow(std::function<void()> onTimer) : lblTrack_(makePlainLabel(this)) {
    setWindowTitle(QStringLiteral("Music Control"));
    lblTrack_->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTrack_);
    showTrack(QString());
    tmrNext_.setInterval(kTimerIntervalMs);
    connect(&tmrNext_, &QTimer::timeout, this, std::move(onTimer));
    tmrNext_.start();
}

void MusicWindow::showTrack(const QString& fileName) {
    setPlainText(lblTrack_, fileName.isEmpty() ? QStringLiteral("Stopped")
                                               : QStringLiteral("Playing: ") + fileName);
}

void MusicWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClose)
        onClose();
}

} // namespace kv
