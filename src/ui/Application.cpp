/*
 * Builds the program's parts and joins them with callbacks. The constructor makes the settings,
 * sprites, protocol writer over the socket, and a secret box whose key file lies beside the
 * settings file. createMainWindow then builds the window, shop, audio, game, frame loop, input,
 * console and chat, each after the parts it takes, and wires the window, connection and shop
 * callbacks. The options may supply the audio device, clock and message box in place of the
 * built-in ones. The fonts, connect and server-finder dialogs are made only when first needed.
 */
#include "ui/Application.h"

#include "core/Version.h"
#include "platform/PlainText.h"
#include "platform/WindowPlacement.h"

#include <QCoreApplication>

#include <algorithm>

namespace kv {

// settings_ and secrets_ read options_.settingsPath, the moved-in member, not the moved-from
// parameter.
Application::Application(Options options)
    : options_(std::move(options)), settings_(options_.settingsPath),
      sprites_(Sprites::loadBuiltIn()), writer_(socket_),
      secrets_(SecretBox::keyPathBeside(options_.settingsPath)) {}

Application::~Application() = default;

void Application::createMainWindow() {
    window_ = std::make_unique<MainWindow>(settings_, sprites_);
    // This must exist before the first messageBox() call below, which falls back to it when the
    // options give no message box.
    qtMessageBox_ = std::make_unique<QtMessageBox>(window_.get());
    shop_ = std::make_unique<Shop>(sprites_, *window_);
    // An audio device from the options replaces the built-in mixer_.
    AudioDevice& device = options_.audioDevice ? *options_.audioDevice : mixer_;
    audio_ = std::make_unique<GameAudio>(GameAudio::Services{
        device, *window_, *shop_, random_, options_.programFolder, commandLine_, window_.get()});
    updateCheck_ = std::make_unique<UpdateCheck>(updateSocket_, messageBox(),
                                                 WebServer::fromSettings(settings_));
    GameServices services{options_.clock ? *options_.clock : clock_,
                          random_,
                          window_->canvas().surface(),
                          window_->radar().surface(),
                          *window_,
                          *shop_,
                          writer_,
                          *audio_,
                          sprites_,
                          options_.programFolder};
    // The game draws on the window's canvas and radar surfaces, so the window must be built first.
    game_ = std::make_unique<Game>(services);
    // The fonts dialog is looked up at each use: it comes and goes.
    game_->fonts().isFormVisible = [this] { return fontsDialog_ && fontsDialog_->isVisible(); };
    game_->fonts().showRow = [this](int purpose, ColourRGB colour, int size) {
        if (fontsDialog_)
            fontsDialog_->showRow(purpose, colour, size);
    };
    // The loop gets the socket state as a callback, read each time it is called rather than once.
    loop_ = std::make_unique<FrameLoop>(
        *game_, [this] { return socket_.state(); }, pump_);
    canvasInput_ = std::make_unique<CanvasInput>(*window_, *game_, cursorPlacer_);
    canvasInput_->attach();
    console_ = std::make_unique<Console>(
        Console::Services{*audio_, messageBox(), [this] { showStore(); },
                          [this](std::uint8_t kind) { game_->setQuarkKind(kind); }});
    chat_ = std::make_unique<Chat>(*game_, writer_, *console_);
    chatBox_ = std::make_unique<ChatBox>(*window_, *chat_, *canvasInput_);
    chatBox_->attach();
    // wireConnection must run before wireShop, which takes the reader from connection_.
    wireWindow();
    wireConnection();
    wireShop();
}

void Application::wireShop() {
    Shop& shop = *shop_;
    shop.roundOverText = [this] { return game_->roundOverText(); };
    shop.startShoppingMusic = [this] { audio_->playShoppingMusic(); };
    shop.populatePowerupsForm = [this] { game_->localPlayer().populatePowerupsForm(); };
    shop.requestPurchase = [this](int item) { game_->localPlayer().purchaseItem(item); };
    shop.requestSale = [this](int item) { game_->localPlayer().sellItem(item); };
    window_->onShop = [this] { showStore(); };
    ProtocolReader& reader = connection_->reader();
    reader.isShopVisible = [this] { return shop_->isShopVisible(); };
    reader.showShopStatus = [this](const QString& text) { shop_->setStatusText(text); };
}

void Application::showStore() {
    shop_->showStore();
}

void Application::wireWindow() {
    MainWindow& w = *window_;
    w.onSpawn = [this] {
        writer_.sendSpawn();
        game_->log().addChatLine(QStringLiteral("Requesting spawn permission from the server..."),
                                 PurposeLocalNotice);
    };
    w.onConnect = [this] { openConnectDialog(); };
    w.onMusicChanged = [this](bool on) {
        if (on)
            startMusic();
        else
            audio_->unloadMusic();
    };
    w.onFonts = [this] { showFontsDialog(); };
    w.onNetStatusTimer = [this] { showConnectionState(); };
    // Exit finishes the pump first, then asks the program to end.
    w.onExit = [this] {
        pump_.finish();
        options_.endProgram();
    };
}

QString Application::mainWindowCaption() const {
    return window_->windowTitle();
}

void Application::setMainWindowCaption(const QString& caption) {
    window_->setWindowTitle(caption);
}

void Application::loadSounds(bool effects) {
    audio_->loadSounds(effects);
}

void Application::startMusic() {
    audio_->loadMusic();
    audio_->playNextTrack();
}

void Application::initFonts() {
    game_->fonts().initFonts(settings_);
}

void Application::showFontsDialog() {
    if (!fontsDialog_) {
        fontsDialog_ = new FontsDialog(game_->fonts(), window_.get());
        fontsDialog_->setAttribute(Qt::WA_DeleteOnClose);
        game_->fonts().showFontsToForm();
        // Loaded centred over the main window.
        const int left = std::max(0, (window_->width() - fontsDialog_->width()) / 2);
        const int top = std::max(0, (window_->height() - fontsDialog_->height()) / 2);
        placeRelativeTo(*fontsDialog_, *window_, left * kTwipsPerPixel, top * kTwipsPerPixel,
                        AnchorCorner::ClientArea);
    }
    // Runs on every call, so a dialog that is already open is brought to the front and activated.
    fontsDialog_->show();
    fontsDialog_->raise();
    fontsDialog_->activateWindow();
}

void Application::showMainWindow() {
    window_->show();
}

void Application::showConnectionState() {
    connection_->showConnectionState();
}

void Application::startUpdateCheck() {
    updateCheck_->startUpdateCheck();
}

void Application::showConnectDialog() {
    ensureConnectDialog().show();
}

void Application::openConnectDialog() {
    // Shown modally from the menu; when it is already open without blocking (as the start-up
    // leaves it), it is brought to the front instead.
    ensureConnectDialog();
    if (connectDialog_->isVisible()) {
        connectDialog_->raise();
        connectDialog_->activateWindow();
        return;
    }
    connectDialog_->exec();
}

MessageBox& Application::messageBox() {
    // A message box from the options takes priority. Otherwise the Qt box made with the main
    // window is used, so this needs createMainWindow to have made it.
    if (options_.messageBox)
        return *options_.messageBox;
    return *qtMessageBox_;
}

void Application::wireConnection() {
    handlers_ = std::make_unique<GameHandlers>(*game_, chat_.get());
    // The connection takes the handlers, so they are made first.
    connection_ =
        std::make_unique<GameConnection>(*game_, socket_, writer_, *handlers_, messageBox());
    connection_->attachSocketEvents();
    MainWindow& w = *window_;
    // Paints the net status label with the caption as plain text on the given background. For
    // example, back 255,0,0 gives background: rgb(255,0,0).
    connection_->showNetStatus = [&w](const QString& caption, ColourRGB back) {
        setPlainText(&w.netStatusLabel(), caption);
        w.netStatusLabel().setStyleSheet(
            QStringLiteral("QLabel { background: rgb(%1,%2,%3); border: 1px solid gray; }")
                .arg(back.r)
                .arg(back.g)
                .arg(back.b));
    };
    // Connect and Disconnect are kept opposite, so only one of them is enabled at a time.
    connection_->setMenuState = [&w](bool connected) {
        w.connectAction().setEnabled(!connected);
        w.disconnectAction().setEnabled(connected);
    };
    connection_->showConnectDialog = [this] { showConnectDialog(); };
    w.onDisconnect = [this] { connection_->disconnectFromServer(); };
}

ConnectDialog& Application::ensureConnectDialog() {
    // Made once and kept. Its callbacks forward to connection_ and to openServerFinder.
    if (!connectDialog_) {
        connectDialog_ = std::make_unique<ConnectDialog>(
            ConnectDialog::Services{settings_, secrets_, messageBox()}, window_.get());
        connectDialog_->connectToServer = [this](const QString& name, const QString& address,
                                                 std::int16_t port, const QString& password,
                                                 std::int16_t colour) {
            connection_->connectToServer(name, address, port, password, colour);
        };
        // Lets the dialog run pending Qt events while it waits.
        connectDialog_->deliverEvents = [] { QCoreApplication::processEvents(); };
        connectDialog_->openServerFinder = [this] { openServerFinder(); };
    }
    return *connectDialog_;
}

void Application::openServerFinder() {
    // Blocking over the connect dialog; every opening is a fresh finder with a fresh list.
    ServerFinder finder({WebServer::fromSettings(settings_), *connectDialog_, window_.get(),
                         [] { QCoreApplication::processEvents(); }},
                        connectDialog_.get());
    // serverFinder_ points at the finder on the stack only while exec runs and is cleared
    // afterwards, so it never outlives the finder. The code dereferences connectDialog_ here, so
    // the connect dialog must already exist.
    serverFinder_ = &finder;
    finder.exec();
    serverFinder_ = nullptr;
}

void Application::runGameLoop() {
    loop_->run();
}

} // namespace kv
