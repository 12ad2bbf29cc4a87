#pragma once

#include <QString>

namespace kv {

class Game;

// The parts of the start-up that belong to the window, audio and network sides.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    // Creates the main window, whose load handler reads the stored menu settings, and the game
    // world that draws on it.
    virtual void createMainWindow() = 0;
    // The game world; there once the main window is created.
    virtual Game& game() = 0;
    virtual QString mainWindowCaption() const = 0;
    virtual void setMainWindowCaption(const QString& caption) = 0;
    // Loads the sound effects (when `effects`) and fills the music file list.
    virtual void loadSounds(bool effects) = 0;
    // Loads the music and starts the playlist.
    virtual void startMusic() = 0;
    virtual void initFonts() = 0;
    virtual void showMainWindow() = 0;
    virtual void showConnectionState() = 0;
    virtual void startUpdateCheck() = 0;
    // Shows the connect dialog without blocking.
    virtual void showConnectDialog() = 0;
    // Runs the frame loop until the program ends.
    virtual void runGameLoop() = 0;
};

// True when `word` appears anywhere in the lower-cased command line.
bool commandLineHas(const QString& commandLine, const QString& word);

// Brings the program up in its fixed order and runs the frame loop.
void runStartup(StartupSteps& steps, const QString& commandLine);

} // namespace kv
