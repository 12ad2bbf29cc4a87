#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kv {

// The music window "Music Control": normally loaded but hidden, it holds the playlist timer,
// which runs from the moment the window is created until it is destroyed, and shows the track
// that plays. Shown for the first time, it appears centred over the main window.
class MusicWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimerIntervalMs = 2000;

    // `mainWindow` is the window it is placed over when it appears; may be none.
    explicit MusicWindow(std::function<void()> onTimer, QWidget* mainWindow = nullptr);

    QTimer& timer() { return tmrNext_; }
    // The file name of the track that plays, or empty when none does.
    void showTrack(const QString& fileName);
    QString trackText() const { return lblTrack_->text(); }

    // The window's close box: the window is to be unloaded.
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTimer tmrNext_;
    QLabel* lblTrack_;
    QPointer<QWidget> mainWindow_;
    bool placed_ = false;
};

} // namespace kv
