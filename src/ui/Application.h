#pragma once

#include "audio/GameAudio.h"
#include "core/FrameLoop.h"
#include "core/Game.h"
#include "core/Sprites.h"
#include "core/Startup.h"
#include "finder/ServerFinder.h"
#include "finder/UpdateCheck.h"
#include "net/Chat.h"
#include "net/ConnectDialog.h"
#include "net/GameConnection.h"
#include "net/GameHandlers.h"
#include "net/ProtocolWriter.h"
#include "platform/IniSettingsStore.h"
#include "platform/MixerAudioDevice.h"
#include "platform/QtEventPump.h"
#include "platform/SecretBox.h"
#include "platform/SystemServices.h"
#include "platform/TcpClientSocket.h"
#include "ui/CanvasInput.h"
#include "ui/ChatBox.h"
#include "ui/Console.h"
#include "ui/FontsDialog.h"
#include "ui/MainWindow.h"
#include "ui/Shop.h"

#include <QPointer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv {

// The program as a whole: owns every part, wires them together and runs the start-up.
class Application : public StartupSteps {
public:
    struct Options {
        QString settingsPath;  // the INI file of the per-user settings
        QString programFolder; // where the title picture, sounds and music are
        // Ends the process at once; tests replace it.
        std::function<void()> endProgram = [] {
            std::fflush(nullptr);
            std::_Exit(0);
        };
        // The message boxes; none: Qt's.
        MessageBox* messageBox = nullptr;
        // The sound output; none: SDL_mixer, opened when the first sound or track plays.
        AudioDevice* audioDevice = nullptr;
        // The game's clock; none: the system's. (The frame loop's waits are always real.)
        Clock* clock = nullptr;
    };

    explicit Application(Options options);
    ~Application() override;

    // Brings the program up and runs the frame loop until it ends.
    void run(const QString& commandLine) {
        commandLine_ = commandLine;
        runStartup(*this, commandLine);
    }

    // --- StartupSteps ---
    void createMainWindow() override;
    Game& game() override { return *game_; }
    QString mainWindowCaption() const override;
    void setMainWindowCaption(const QString& caption) override;
    void loadSounds(bool effects) override;
    void startMusic() override;
    void initFonts() override;
    void showMainWindow() override;
    void showConnectionState() override;
    void startUpdateCheck() override;
    void showConnectDialog() override;
    void runGameLoop() override;

    MainWindow& mainWindow() { return *window_; }
    TcpClientSocket& gameSocket() { return socket_; }
    QtEventPump& eventPump() { return pump_; }
    FrameLoop& frameLoop() { return *loop_; }
    ConnectDialog* connectDialog() { return connectDialog_.get(); }
    GameConnection& connection() { return *connection_; }
    SecretBox& secrets() { return secrets_; }
    CanvasInput& canvasInput() { return *canvasInput_; }
    Chat& chat() { return *chat_; }
    ChatBox& chatBox() { return *chatBox_; }
    Shop& shop() { return *shop_; }
    // Sound effects and music: what the shop and the console call (there once the main window
    // is created).
    GameAudio& audio() { return *audio_; }
    // Shows the fonts dialog without blocking, loading it first when it is not open.
    void showFontsDialog();
    // The fonts dialog while it is open, else null.
    FontsDialog* fontsDialog() { return fontsDialog_.data(); }
    // The server finder while it is open.
    ServerFinder* serverFinder() { return serverFinder_; }

private:
    void wireWindow();
    void openConnectDialog();
    void openServerFinder();
    void wireConnection();
    void wireShop();
    // Opens the shop: the Store button and the console's "showstore" alike.
    void showStore();
    ConnectDialog& ensureConnectDialog();
    MessageBox& messageBox();

    Options options_;
    SystemClock clock_;
    StdRandom random_;
    IniSettingsStore settings_;
    Sprites sprites_;
    TcpClientSocket socket_;
    TcpClientSocket updateSocket_;
    std::unique_ptr<UpdateCheck> updateCheck_;
    ServerFinder* serverFinder_ = nullptr;
    ProtocolWriter writer_;
    QtEventPump pump_;
    std::unique_ptr<QtMessageBox> qtMessageBox_;
    QString commandLine_;
    MixerAudioDevice mixer_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<GameAudio> audio_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ConnectDialog> connectDialog_;
    std::unique_ptr<FrameLoop> loop_;
    SecretBox secrets_;
    std::unique_ptr<GameHandlers> handlers_;
    std::unique_ptr<GameConnection> connection_;
    QtCursorPlacer cursorPlacer_;
    std::unique_ptr<CanvasInput> canvasInput_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<Chat> chat_;
    std::unique_ptr<ChatBox> chatBox_;
    std::unique_ptr<Shop> shop_;
    QPointer<FontsDialog> fontsDialog_;
};

} // namespace kv
