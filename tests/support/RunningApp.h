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
struct RunningApp {
    QTemporaryDir dir;
    RecordingMessageBox box;
    RecordingAudioDevice audio;
    Application app{{dir.filePath("korvanth/korvanth.ini"), dir.path(), [] {}, &box, &audio}};
    ScriptedServer server{true};

    RunningApp() { bringUp(app); }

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
