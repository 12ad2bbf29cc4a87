/*
 * Tests the game start-up sequence and the command-line word check it uses. RecordingStartup
 * stands in for the platform steps and logs each override as it is called. At loadSounds,
 * showConnectDialog and runGameLoop it also logs fixture state, so one vector comparison checks
 * both the order of steps and what the core had done by each point. The core's own work (seeding
 * the random generator, filling the colour names and tips, setting the caption) is seen only
 * through the fixture. The first start-up test therefore builds that fixture with empty tables.
 */
#include "core/Startup.h"
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The table shows a case-insensitive substring search: "nosounds" and "-NOSOUND" match, "no sound"
// does not because the space splits the word, and an empty line matches nothing.
TEST(CommandLine, FindsWordsInAnyCaseAndInsideLongerWords) {
    const struct {
        const char* line;
        bool nosound;
        bool nomusic;
    } table[] = {
        {"", false, false},          {"nosound", true, false},   {"NoSound", true, false},
        {"-NOSOUND", true, false},   {"nosounds", true, false},  {"nomusic nosound", true, true},
        {"/x nomusic", false, true}, {"no sound", false, false},
    };
    for (const auto& row : table) {
        const QString line = QString::fromLatin1(row.line);
        // The row's text is streamed after each check so a failure names the command line that
        // broke it.
        EXPECT_EQ(commandLineHas(line, QStringLiteral("nosound")), row.nosound) << row.line;
        EXPECT_EQ(commandLineHas(line, QStringLiteral("nomusic")), row.nomusic) << row.line;
    }
}

// The colour names and tips as the start-up leaves them (the colour names go into the login
// greeting, the tips into the centre message at every spawn).
void expectStartupTables(Game& game) {
    // Entry i of this list is expected at colourName(i), so the order here is the order the
    // start-up must produce.
    const char* const colours[] = {"Red", "Yellow", "Green", "Cyan", "Blue", "Purple"};
    for (int i = 0; i < kNumColours; ++i)
        EXPECT_EQ(game.colourName(i), QString::fromLatin1(colours[i])) << i;
    const char* const tips[] = {
        "Right-Click to release or engage breaks",
        "Hold down the mouse button to prevent mouse from leaving viewport",
        "Entrap your opponents in a loop of your tail",
        "Spend credits before respawning",
        "Use F-Keys to activate powerups",
        "Shields will not protect from a tail-loop capture",
    };
    // Each tip is compared as a whole string, one per entry of the list above.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(game.tips().tip(i), QString::fromLatin1(tips[i])) << i;
}

// Records the start-up steps in the order they run, with the game state the core steps left.
class RecordingStartup : public StartupSteps {
public:
    // Holds a reference to the fixture, so the fixture must outlive the recorder.
    explicit RecordingStartup(GameFixture& f) : f_(f) {}
    // Each override appends its own name; the state-logging overrides first append a line built
    // from the fixture.
    std::vector<QString> steps;
    // mainWindowCaption returns this starting value; after start-up the test expects it with the
    // version appended.
    QString caption = QStringLiteral("Korvanth");

    void createMainWindow() override { steps.push_back(QStringLiteral("createMainWindow")); }
    Game& game() override { return *f_.game; }
    QString mainWindowCaption() const override { return caption; }
    void setMainWindowCaption(const QString& c) override {
        caption = c;
        steps.push_back(QStringLiteral("caption"));
    }
    void loadSounds(bool effects) override {
        // The random generator is seeded and the tables are filled before the audio.
        steps.push_back(QStringLiteral("seeded=%1 colours=%2 tip=%3")
                            .arg(f_.random.seeded)
                            .arg(f_.game->colourName(5), f_.game->tips().tip(0).left(5)));
        // With effects off the step is logged under a different name, so the second test can tell
        // the two sound modes apart.
        steps.push_back(effects ? QStringLiteral("loadSounds") : QStringLiteral("musicListOnly"));
    }
    void startMusic() override { steps.push_back(QStringLiteral("startMusic")); }
    void initFonts() override { steps.push_back(QStringLiteral("initFonts")); }
    void showMainWindow() override { steps.push_back(QStringLiteral("showMainWindow")); }
    void showConnectionState() override { steps.push_back(QStringLiteral("showConnectionState")); }
    void startUpdateCheck() override { steps.push_back(QStringLiteral("startUpdateCheck")); }
    void showConnectDialog() override {
        // Logged before the dialog step: the expected "title=1" shows the connect area is already
        // visible when the dialog is shown.
        steps.push_back(QStringLiteral("title=%1").arg(f_.view.connectAreaVisible));
        steps.push_back(QStringLiteral("showConnectDialog"));
    }
    void runGameLoop() override {
        // The expected "buttons=0" shows the button state the core leaves before the loop starts.
        steps.push_back(QStringLiteral("buttons=%1").arg(f_.view.buttonsState));
        steps.push_back(QStringLiteral("runGameLoop"));
    }

private:
    GameFixture& f_;
};

TEST(Startup, RunsEveryStepOnceInOrder) {
    GameFixture f(QString(), false); // the start-up fills the tables itself
    // Empty tables here prove that the later checks see values the start-up itself filled in.
    ASSERT_TRUE(f.game->colourName(0).isEmpty());
    ASSERT_TRUE(f.game->tips().tip(0).isEmpty());
    // The expected "seeded=4242.5" line shows the generator is seeded by the time audio loads,
    // with the clock's seconds value.
    f.clock.seconds = 4242.5;
    RecordingStartup s(f);
    // An empty command line skips nothing, so every step including loadSounds and startMusic must
    // appear exactly once.
    runStartup(s, QString());
    const std::vector<QString> expected = {"createMainWindow",
                                           "caption",
                                           "seeded=4242.5 colours=Purple tip=Right",
                                           "loadSounds",
                                           "startMusic",
                                           "initFonts",
                                           "showMainWindow",
                                           "showConnectionState",
                                           "startUpdateCheck",
                                           "title=1",
                                           "showConnectDialog",
                                           "buttons=0",
                                           "runGameLoop"};
    EXPECT_EQ(s.steps, expected);
    EXPECT_EQ(s.caption, QStringLiteral("Korvanth v1.2.1"));
    expectStartupTables(*f.game);
}

TEST(Startup, CommandLineAndUpdateSettingSkipTheirSteps) {
    GameFixture f;
    // With the updates menu mark off, the update check step must not run.
    f.view.marks[MenuMark::Updates] = false;
    RecordingStartup s(f);
    // Both words match in any case and with a leading dash: effects give way to the
    // music-list-only step, and music does not start.
    runStartup(s, QStringLiteral("NOSOUND -NoMusic"));
    auto has = [&](const char* step) {
        return std::find(s.steps.begin(), s.steps.end(), QString::fromLatin1(step)) !=
               s.steps.end();
    };
    EXPECT_TRUE(has("musicListOnly"));
    EXPECT_FALSE(has("loadSounds"));
    EXPECT_FALSE(has("startMusic"));
    EXPECT_FALSE(has("startUpdateCheck"));
    // Skipped steps do not stop the start-up from reaching the game loop.
    EXPECT_TRUE(has("runGameLoop"));
}

} // namespace
} // namespace kv::test
