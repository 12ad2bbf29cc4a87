#include "ui/Application.h"

#include "core/Version.h"

namespace kv {

namespace {
constexpr int kLocalNotice = 5;
} // namespace

Application::Application(Options options)
    : options_(std::move(options)), settings_(options_.settingsPath),
      sprites_(Sprites::loadBuiltIn()), writer_(socket_) {}

Application::~Application() = default;

void Application::createMainWindow() {
    window_ = std::make_unique<MainWindow>(settings_, sprites_);
    qtMessageBox_ = std::make_unique<QtMessageBox>(window_.get());
    GameServices services{clock_,
                          random_,
                          window_->canvas().surface(),
                          window_->radar().surface(),
                          *window_,
                          writer_,
                          audio_,
                          sprites_,
                          options_.programFolder};
    game_ = std::make_unique<Game>(services);
    loop_ = std::make_unique<FrameLoop>(
        *game_, [this] { return socket_.state(); }, pump_);
    canvasInput_ = std::make_unique<CanvasInput>(*window_, *game_, cursorPlacer_);
    canvasInput_->attach();
    wireWindow();
}

void Application::wireWindow() {
    MainWindow& w = *window_;
    w.onSpawn = [this] {
        writer_.sendMessage(msgSpawnRequest, {QString()});
        game_->log().addChatLine(QStringLiteral("Requesting spawn permission from the server..."),
                                 kLocalNotice);
    };
    w.onConnect = [this] { openConnectDialog(); };
    w.onMusicChanged = [this](bool on) {
        if (on) {
            audio_.loadMusic();
            audio_.playNextTrack();
        } else {
            audio_.stopMusic();
        }
    };
    w.onNetStatusTimer = [this] { showConnectionState(); };
    const auto previousExit = w.onExit;
    w.onExit = [this, previousExit] {
        pump_.finish();
        if (previousExit)
            previousExit();
    };
}

QString Application::mainWindowCaption() const {
    return window_->windowTitle();
}

void Application::setMainWindowCaption(const QString& caption) {
    window_->setWindowTitle(caption);
}

void Application::loadSounds(bool effects) {
    audio_.loadSounds(effects);
}

void Application::startMusic() {
    audio_.loadMusic();
    audio_.playNextTrack();
}

void Application::initFonts() {}

void Application::showMainWindow() {
    window_->show();
}

void Application::showConnectionState() {}

void Application::startUpdateCheck() {
    updateCheck_.startUpdateCheck();
}

void Application::showConnectDialog() {
    if (!connectDialog_)
        connectDialog_ = std::make_unique<ConnectDialog>(window_.get());
    connectDialog_->show();
}

void Application::openConnectDialog() {
    // Shown modally from the menu; when it is already open without blocking (as the start-up
    // leaves it), it is brought to the front instead.
    if (!connectDialog_)
        connectDialog_ = std::make_unique<ConnectDialog>(window_.get());
    if (connectDialog_->isVisible()) {
        connectDialog_->raise();
        connectDialog_->activateWindow();
        return;
    }
    connectDialog_->exec();
}

void Application::runGameLoop() {
    loop_->run();
}

} // namespace kv
