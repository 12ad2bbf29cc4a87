#pragma once

#include "support/FakeAudio.h"
#include "support/Fakes.h"
#include "support/ScriptedServer.h"
#include "ui/Application.h"

#include <QTemporaryDir>
#include <QTest>

namespace kv::test {

// The real program brought up to the point where the frame loop would start, on a temporary
// settings folder, with its message boxes and its sound output recorded and a scripted game
// server on loopback.
//
// Its clock stands still unless the test moves it: what the game does with time (the speed
// factor taken from how long frames take to paint, tails that expire, debris, powerups) then
// depends on the test alone, not on how fast the machine runs it.
struct RunningApp {
    QTemporaryDir dir;
    RecordingMessageBox box;
    RecordingAudioDevice audio;
    FakeClock clock;
    Application app{
        {dir.filePath("korvanth/korvanth.ini"), dir.path(), [] {}, &box, &audio, &clock}};
    ScriptedServer server{true};

    RunningApp() {
        clock.seconds = 12 * 3600; // noon
        bringUp(app);
    }

    // Moves the game's clock on by `ms` milliseconds.
    void advanceClock(std::uint32_t ms) {
        clock.ticks += ms;
        clock.seconds += ms / 1000.0;
    }

    // The start-up's steps up to the frame loop, without the sounds, the music and the update
    // check.
    static void bringUp(Application& app) {
        app.createMainWindow();
        app.game().initColourNames();
        app.initFonts();
        app.showMainWindow();
        app.showConnectionState();
        app.game().showTitleScreen();
        app.showConnectDialog();
    }

    MainWindow& window() { return app.mainWindow(); }

    // Fills in the connect dialog as "Zed", Green, and presses Connect.
    void connectFromDialog(int port, const QString& name = QStringLiteral("Zed")) {
        ConnectDialog& d = *app.connectDialog();
        d.txtPlayerName().setText(name);
        d.txtServerAddress().setText(QStringLiteral("127.0.0.1"));
        d.txtServerPort().setText(QString::number(port));
        d.txtServerPassword().setText(QStringLiteral("s3cret"));
        d.selectUserColor(2);
        QTest::mouseClick(&d.cmdConnect(), Qt::LeftButton);
    }
};

} // namespace kv::test
