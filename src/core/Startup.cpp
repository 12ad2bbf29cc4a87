/*
 * Brings the program up in a fixed order through the StartupSteps interface, then hands control to
 * the frame loop. The main window comes first, since the game world exists only after it.
 */
#include "core/Startup.h"

#include "core/Game.h"
#include "core/Version.h"

namespace kv {

bool commandLineHas(const QString& commandLine, const QString& word) {
    // This is a substring match, so a word is found even inside a longer one.
    return commandLine.toLower().contains(word);
}

void runStartup(StartupSteps& steps, const QString& commandLine) {
    // Must come first, because steps.game() is valid only once the window is created.
    steps.createMainWindow();
    Game& game = steps.game();
    steps.setMainWindowCaption(steps.mainWindowCaption() + QStringLiteral(" v") + versionText());
    // The seed is the seconds since midnight, so runs started at the same moment of day get the
    // same sequence.
    game.random().seed(game.clock().secondsSinceMidnight());
    game.initColourNames();
    game.tips().initTips();
    // "nosound" turns off only the effects. The music list is still filled.
    steps.loadSounds(!commandLineHas(commandLine, QStringLiteral("nosound")));
    if (!commandLineHas(commandLine, QStringLiteral("nomusic")))
        steps.startMusic();
    steps.initFonts();
    steps.showMainWindow();
    steps.showConnectionState();
    game.view().setButtonsState(false);
    if (game.view().isMenuChecked(MenuMark::Updates))
        steps.startUpdateCheck();
    game.showTitleScreen();
    steps.showConnectDialog();
    steps.runGameLoop();
}

} // namespace kv
