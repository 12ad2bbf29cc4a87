#include "audio/MusicWindow.h"

#include "platform/PlainText.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace kv {

MusicWindow::MusicWindow(std::function<void()> onTimer, QWidget* mainWindow)
    : lblTrack_(makePlainLabel(this)), mainWindow_(mainWindow) {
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

void MusicWindow::showEvent(QShowEvent* event) {
    // Centred over the main window where the screen shows it now at its first showing; later
    // showings keep the place the window had.
    if (!placed_ && mainWindow_) {
        placed_ = true;
        placeCentredOver(*this, *mainWindow_);
    }
    QWidget::showEvent(event);
}

void MusicWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClose)
        onClose();
}

} // namespace kv
