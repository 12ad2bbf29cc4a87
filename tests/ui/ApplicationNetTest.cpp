/*
 * Runs the real Application on a RunningApp fixture against a scripted game server. The tests
 * check the connect dialog, the login frame the client sends, how the client answers the server's
 * replies, and the connection-state label. Each state has its own text and background: Closed
 * (255, 128, 128), Connected (128, 255, 128) and Error (128, 128, 128). Socket events and label
 * updates arrive later, so each later state is awaited with pumpUntil. The last test builds its
 * own Application to show a value in the settings file reaching the game's fonts.
 */
#include "support/RunningApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The real program before its frame loop, with the connection-state label read back.
struct AppFixture : RunningApp {
    // The label changes on the timer's beat, so callers poll it instead of reading it once.
    QString status() { return window().netStatusLabel().text(); }
    // The label's background, read from its painted pixels inside the border.
    QColor statusBackground() {
        return window().netStatusLabel().grab().toImage().pixelColor(3, 3);
    }
};

TEST(ApplicationNet, ConnectsFromTheDialogLogsInAndShowsTheGame) {
    AppFixture f;
    EXPECT_EQ(f.status(), QStringLiteral("Closed"));
    EXPECT_EQ(f.statusBackground(), QColor(255, 128, 128));
    ASSERT_TRUE(f.app.connectDialog()->isVisible());
    EXPECT_FALSE(f.app.connectDialog()->isModal());

    // The login frame below carries what the fixture typed: the name, the password, colour index 2
    // and the version in the title.
    f.connectFromDialog(f.server.port());
    EXPECT_FALSE(f.app.connectDialog()->isVisible());
    // While a connection stands, Connect is disabled and Disconnect is enabled.
    EXPECT_FALSE(f.window().connectAction().isEnabled());
    EXPECT_TRUE(f.window().disconnectAction().isEnabled());
    ASSERT_TRUE(f.server.waitForFrames(1));
    EXPECT_EQ(f.server.frames()[0], QByteArray("\x80\x87Zed\x82s3cret\x82"
                                               "2\x82"
                                               "1.2.1\x81"));
    ASSERT_TRUE(pumpUntil([&] { return f.status() == QStringLiteral("Connected"); }));
    EXPECT_EQ(f.statusBackground(), QColor(128, 255, 128));

    // An accepting reply with colour 2 places the player at (30000, 70000).
    f.server.send(frame(0x89, {"2", "9", "30000", "70000"}));
    ASSERT_TRUE(pumpUntil([&] { return f.app.game().localPlayer().isConnected(); }));
    Game& g = f.app.game();
    EXPECT_EQ(g.localPlayer().getPos(), (Point2D{30000, 70000}));
    // Colour 2 is named Green in the greeting, and user-name label 2 shows the player.
    EXPECT_EQ(g.log().chatLine(0).text,
              QStringLiteral("Login accepted, Zed you are assigned the color Green"));
    EXPECT_EQ(g.log().statusMessage(),
              QStringLiteral("Capture your opponents in a loop of your tail"));
    EXPECT_EQ(f.window().userNameLabel(2).text(), QStringLiteral("Zed"));
    EXPECT_FALSE(f.window().connectArea().isVisible());

    // File, Disconnect: back to the title screen; the timer shows the closed socket.
    f.window().disconnectAction().trigger();
    EXPECT_TRUE(f.window().connectAction().isEnabled());
    EXPECT_FALSE(f.window().disconnectAction().isEnabled());
    EXPECT_FALSE(g.localPlayer().isConnected());
    EXPECT_TRUE(f.window().connectArea().isVisible());
    EXPECT_TRUE(f.app.connectDialog()->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return f.status() == QStringLiteral("Closed"); }));
}

TEST(ApplicationNet, TheServerClosingShowsTheTitleScreenTheDialogAndTheClosedState) {
    AppFixture f;
    f.connectFromDialog(f.server.port());
    ASSERT_TRUE(f.server.waitForFrames(1));
    // Any accepted login is enough to reach the connected state before the server hangs up.
    f.server.send(frame(0x89, {"0", "1", "5", "5"}));
    ASSERT_TRUE(pumpUntil([&] { return f.app.game().localPlayer().isConnected(); }));
    f.server.closeClient();
    ASSERT_TRUE(pumpUntil([&] { return f.app.connectDialog()->isVisible(); }));
    EXPECT_EQ(f.status(), QStringLiteral("Closed"));
    // A close by the server shows no message box, unlike a refused login.
    EXPECT_TRUE(f.box.shown.empty());
    EXPECT_TRUE(f.window().connectAction().isEnabled());
    EXPECT_FALSE(f.app.game().localPlayer().isConnected());
}

TEST(ApplicationNet, ARefusedLoginShowsItsBoxAndReturnsToTheTitleScreen) {
    AppFixture f;
    f.connectFromDialog(f.server.port());
    ASSERT_TRUE(f.server.waitForFrames(1));
    // The 0x88 reply carries the reason, which the box shows after "Login denied: " and a CR LF.
    f.server.send(frame(0x88, {"Name taken"}));
    ASSERT_TRUE(pumpUntil([&] { return !f.box.shown.empty(); }));
    EXPECT_EQ(f.box.shown[0], QStringLiteral("Login denied: \r\nName taken"));
    EXPECT_TRUE(f.app.connectDialog()->isVisible());
    EXPECT_TRUE(f.window().connectArea().isVisible());
    EXPECT_EQ(f.app.gameSocket().state(), SockClosed);
}

TEST(ApplicationNet, TheStateLabelFollowsAFailedConnectWithinTheTimersBeat) {
    AppFixture f;
    quint16 deadPort = 0;
    {
        // The server is destroyed at the end of this block, so its port refuses the later connect.
        ScriptedServer gone(true);
        deadPort = gone.port();
    }
    f.connectFromDialog(deadPort);
    ASSERT_TRUE(pumpUntil([&] { return f.status() == QStringLiteral("Error"); }));
    EXPECT_EQ(f.statusBackground(), QColor(128, 128, 128));
    EXPECT_FALSE(f.window().connectAction().isEnabled()); // as the connect attempt left it
}

TEST(ApplicationNet, TheMessageFontsComeFromTheSettingsAtStart) {
    QTemporaryDir dir;
    {
        IniSettingsStore store(dir.filePath("korvanth/korvanth.ini"));
        // The value 100 for 3colorG shows up as the middle component of font 3 once initFonts runs
        // after createMainWindow.
        store.setValue("fonts", "3colorG", "100");
    }
    RecordingMessageBox box;
    Application app({dir.filePath("korvanth/korvanth.ini"), dir.path(), [] {}, &box});
    app.createMainWindow();
    app.initFonts();
    EXPECT_EQ(app.game().fonts().getFontColor(3), (ColourRGB{255, 100, 0}));
}

} // namespace
} // namespace kv::test
