#include "platform/IniSettingsStore.h"
#include "support/Fakes.h"
#include "support/HttpFixture.h"
#include "support/RunningApp.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Writes the web server's address into a settings file before the program reads it.
QString withWebServer(const QString& ini, quint16 port) {
    IniSettingsStore store(ini);
    store.setValue(QStringLiteral("web"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    store.setValue(QStringLiteral("web"), QStringLiteral("port"), QString::number(port));
    store.setValue(QStringLiteral("web"), QStringLiteral("site"),
                   QStringLiteral("http://127.0.0.1/korvanth/"));
    return ini;
}

// The real program up to its frame loop, with a local web server named in its settings and a
// scripted game server.
struct WebApp {
    QTemporaryDir dir;
    HttpFixture web;
    ScriptedServer game{true};
    RecordingMessageBox box;
    Application app{{withWebServer(dir.filePath("korvanth/korvanth.ini"), web.port()), dir.path(),
                     [] {}, &box}};

    WebApp() { RunningApp::bringUp(app); }
};

// What the finder was like when it had just opened.
struct FinderSeen {
    bool openedBlocking = false;
    QPoint centre;
};

// Once the finder that the next Get List opens has listed its one server, double-clicks that
// server's row.
void doubleClickTheListedServer(Application& app, FinderSeen& seen) {
    QTimer::singleShot(0, [&app, &seen] {
        ServerFinder* f = app.serverFinder();
        if (!f)
            return;
        seen.openedBlocking = f->isModal() && f->isVisible();
        seen.centre = f->geometry().center();
        if (!pumpUntil([&] { return f->grid().rows() == 2; })) {
            f->reject();
            return;
        }
        const QPoint at = f->grid().rowRect(1).topLeft() + QPoint(5, 5);
        QTest::mouseClick(f->grid().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f->grid().viewport(), Qt::LeftButton, {}, at);
    });
}

TEST(ApplicationFinder, TheUpdateCheckAsksTheWebServerOfTheSettingsAndWarns) {
    WebApp a;
    a.web.reply = "HTTP/1.0 200 OK\r\n\r\nkvntver:1.3.0\r\n";
    a.app.startUpdateCheck();
    ASSERT_TRUE(pumpUntil([&] { return !a.box.shown.empty(); }));
    ASSERT_NE(a.web.port(), 80);
    EXPECT_EQ(a.web.requests()[0], "GET http://127.0.0.1:" + QByteArray::number(a.web.port()) +
                                       "/games/korvanth/ver.txt HTTP/1.0\r\n\r\n");
    EXPECT_EQ(a.box.shown[0],
              QStringLiteral("The version 1.3.0 is available to download\r\nfrom "
                             "http://127.0.0.1/korvanth/.  You can only connect to \r\nservers "
                             "running the same version as you.  Please update."));
    // The game's own connection is untouched.
    EXPECT_EQ(a.app.gameSocket().state(), SockClosed);
}

TEST(ApplicationFinder, GetListOpensTheFinderAndADoubleClickLogsInToTheListedServer) {
    for (const bool sameServer : {false, true}) {
        SCOPED_TRACE(sameServer);
        WebApp a;
        // The server the dialog holds asks for a password; another one is open.
        a.web.reply = httpReply("[127.0.0.1|" + QByteArray::number(a.game.port()) + "|" +
                                (sameServer ? "1" : "0") + "|Test server|0|8]\r\n-END-");
        ConnectDialog& d = *a.app.connectDialog();
        d.txtPlayerName().setText(QStringLiteral("Zed"));
        d.txtServerAddress().setText(QStringLiteral("127.0.0.1"));
        d.txtServerPort().setText(QString::number(sameServer ? a.game.port() : 2010));
        d.txtServerPassword().setText(QStringLiteral("s3cret"));
        d.selectUserColor(2);

        // The finder appears centred over the main window where it stands at that moment.
        a.app.mainWindow().move(a.app.mainWindow().pos() + QPoint(40, 30));
        const QPoint mainCentre = a.app.mainWindow().frameGeometry().center();

        FinderSeen seen;
        doubleClickTheListedServer(a.app, seen);
        QTest::mouseClick(&d.cmdGetList(), Qt::LeftButton);
        // Back here once the finder has closed.
        EXPECT_TRUE(seen.openedBlocking);
        EXPECT_LE((seen.centre - mainCentre).manhattanLength(), 4); // centres rounded apart
        EXPECT_EQ(a.app.serverFinder(), nullptr);
        EXPECT_FALSE(d.isVisible());
        ASSERT_TRUE(a.game.waitForFrames(1));
        const QByteArray password = sameServer ? "s3cret" : "";
        EXPECT_EQ(a.game.frames()[0], "\x80\x87Zed\x82" + password +
                                          "\x82"
                                          "2\x82"
                                          "1.2.1\x81");
        a.game.send(frame(0x89, {"2", "9", "30000", "70000"}));
        ASSERT_TRUE(pumpUntil([&] { return a.app.game().localPlayer().isConnected(); }));
        EXPECT_TRUE(a.box.shown.empty());
    }
}

TEST(ApplicationFinder, AnotherListedServerThatAsksForAPasswordIsJoinedOnceItIsTyped) {
    WebApp a;
    a.web.reply = httpReply("[127.0.0.1|" + QByteArray::number(a.game.port()) +
                            "|1|Test server|0|8]\r\n-END-");
    ConnectDialog& d = *a.app.connectDialog();
    d.txtPlayerName().setText(QStringLiteral("Zed"));
    d.txtServerAddress().setText(QStringLiteral("127.0.0.1"));
    d.txtServerPort().setText(QStringLiteral("2010"));
    d.txtServerPassword().setText(QStringLiteral("s3cret"));
    d.selectUserColor(2);

    FinderSeen seen;
    doubleClickTheListedServer(a.app, seen);
    QTest::mouseClick(&d.cmdGetList(), Qt::LeftButton);
    // The finder has closed; the dialog waits, filled in, for the password.
    EXPECT_TRUE(seen.openedBlocking);
    EXPECT_EQ(a.app.serverFinder(), nullptr);
    EXPECT_EQ(a.app.gameSocket().state(), SockClosed);
    EXPECT_EQ(a.game.connectionsAccepted(), 0);
    EXPECT_TRUE(a.box.shown.empty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtServerAddress().text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(d.txtServerPort().text(), QString::number(a.game.port()));
    EXPECT_EQ(d.txtServerPassword().text(), QString());
    EXPECT_TRUE(pumpUntil([&] { return d.txtServerPassword().hasFocus(); }));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pw"));
    QTest::mouseClick(&d.cmdConnect(), Qt::LeftButton);
    ASSERT_TRUE(a.game.waitForFrames(1));
    EXPECT_EQ(a.game.frames()[0], "\x80\x87Zed\x82pw\x82"
                                  "2\x82"
                                  "1.2.1\x81");
    EXPECT_FALSE(d.isVisible());
}

} // namespace
} // namespace kv::test
