/*
 * Tests the update check at two levels. The table tests call versionFromReply, checkVersionReply
 * and startUpdateCheck directly over a FakeSocket. The CheckOverTcp tests run the same UpdateCheck
 * over a real TcpClientSocket against an HttpFixture. A RecordingMessageBox takes the place of the
 * warning dialog, so each test reads what would have been shown from its shown list. WebServer
 * carries the host, the port and the site text quoted in the warning, and WebServer::fromSettings
 * builds it from the web section of an IniSettingsStore.
 */
#include "finder/UpdateCheck.h"
#include "platform/IniSettingsStore.h"
#include "platform/TcpClientSocket.h"
#include "support/Fakes.h"
#include "support/HttpFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The cases fix the parse: take the text after the first marker, which must match in letter case,
// up to the first carriage return or line feed. Blanks and letters are skipped, so " v1.2.1" gives
// "1.2.1". A marker followed at once by a line end, or by nothing, gives an empty version. No
// marker gives no version at all.
TEST(VersionReply, ReadsTheVersionAfterTheFirstMarkerToTheEndOfItsLine) {
    const struct {
        const char* name;
        QByteArray reply;
        std::optional<QString> version;
    } cases[] = {
        {"a line of its own", "HTTP/1.0 200 OK\r\n\r\nkvntver:1.2.1\r\nmore", "1.2.1"},
        {"a line feed alone", "kvntver:1.3.0\n", "1.3.0"},
        {"a carriage return alone", "kvntver:1.3.0\r2.0\n", "1.3.0"},
        {"the marker, then a carriage return alone", "kvntver:\r1.2.1", ""},
        {"no line end", "HTTP/1.0 200 OK\r\n\r\nkvntver:1.2.1", "1.2.1"},
        {"blanks and letters skipped", "kvntver: v1.2.1\r\n", "1.2.1"},
        {"the marker alone on its line", "kvntver:\r\n1.2.1\r\n", ""},
        {"the marker at the very end", "kvntver:", ""},
        {"later lines do not join", "kvntver:1.1.9\r\n2.0\r\n", "1.1.9"},
        {"the first marker counts", "kvntver:1.3.0\nkvntver:1.2.1\n", "1.3.0"},
        {"far into the reply", QByteArray(40000, 'x') + "kvntver:1.3.0\r\n", "1.3.0"},
        {"another letter case", "KVNTVER:1.3.0\r\n", std::nullopt},
        {"no marker", "HTTP/1.0 404 Not Found\r\n\r\n1.3.0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(versionFromReply(c.reply), c.version);
    }
}

// The cases treat 1.2.1 as the version that needs no warning. Both 1.3.0 and 1.1.9 warn, and so
// does an empty version after the marker. A marker in another letter case yields no version, so
// nothing is shown.
TEST(UpdateCheck, WarnsWhenTheServerNamesAnyOtherVersion) {
    const QString site = QStringLiteral("http://web.test/");
    const auto warning = [&](const QString& v) {
        return QStringLiteral("The version ") + v +
               QStringLiteral(" is available to download\r\nfrom http://web.test/.  You can only "
                              "connect to \r\nservers running the same version as you.  Please "
                              "update.");
    };
    const struct {
        QByteArray reply;
        std::vector<QString> shown;
    } cases[] = {
        {"kvntver:1.2.1\r\n", {}},
        {"kvntver:1.2.1", {}},
        {"kvntver:1.3.0\r\n", {warning(QStringLiteral("1.3.0"))}},
        {"kvntver:1.1.9\r\n", {warning(QStringLiteral("1.1.9"))}},
        {"kvntver:\r\n", {warning(QString())}},
        {"Kvntver:1.3.0\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        FakeSocket socket;
        RecordingMessageBox box;
        UpdateCheck check(socket, box, WebServer{QStringLiteral("web.test"), 80, site});
        check.checkVersionReply(c.reply);
        EXPECT_EQ(box.shown, c.shown);
    }
    // With an empty version the text holds two blanks in a row, as its first 32 characters show.
    EXPECT_EQ(warning(QString()).left(32), QStringLiteral("The version  is available to dow"));
}

// The port appears in the request only when it differs from 80; the site text "x" plays no part in
// the request.
TEST(UpdateCheck, TheRequestNamesTheWebServersPortWhenItIsNot80) {
    const struct {
        int port;
        QByteArray request;
    } cases[] = {
        {80, "GET http://web.test/games/korvanth/ver.txt HTTP/1.0\r\n\r\n"},
        {79, "GET http://web.test:79/games/korvanth/ver.txt HTTP/1.0\r\n\r\n"},
        {81, "GET http://web.test:81/games/korvanth/ver.txt HTTP/1.0\r\n\r\n"},
        {8080, "GET http://web.test:8080/games/korvanth/ver.txt HTTP/1.0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        FakeSocket socket;
        RecordingMessageBox box;
        UpdateCheck check(socket, box,
                          WebServer{QStringLiteral("web.test"), c.port, QStringLiteral("x")});
        check.startUpdateCheck();
        EXPECT_EQ(socket.host, QStringLiteral("web.test"));
        EXPECT_EQ(socket.port, c.port);
        // The fake connects only when told to: the test sets the state and raises onConnected
        // itself, and only then is the request written.
        socket.currentState = SockConnected;
        socket.onConnected();
        EXPECT_EQ(socket.sentBytes, c.request);
    }
}

// An empty settings file gives localhost, port 80 and the matching site. A stored port from 1 to
// 65535 is taken as it is, while 0, 65536 or text fall back to 80.
TEST(WebServerSetting, DefaultsToThisMachineAndReadsTheWebSection) {
    QTemporaryDir dir;
    IniSettingsStore store(dir.filePath("korvanth.ini"));
    const WebServer defaults = WebServer::fromSettings(store);
    EXPECT_EQ(defaults.host, QStringLiteral("localhost"));
    EXPECT_EQ(defaults.port, 80);
    EXPECT_EQ(defaults.site, QStringLiteral("http://localhost/"));

    store.setValue(QStringLiteral("web"), QStringLiteral("host"), QStringLiteral("10.1.2.3"));
    store.setValue(QStringLiteral("web"), QStringLiteral("site"), QStringLiteral("http://x/"));
    const struct {
        const char* port;
        int used;
    } ports[] = {{"8080", 8080}, {"1", 1}, {"65535", 65535}, {"0", 80}, {"65536", 80}, {"web", 80}};
    for (const auto& p : ports) {
        SCOPED_TRACE(p.port);
        store.setValue(QStringLiteral("web"), QStringLiteral("port"), QString::fromLatin1(p.port));
        const WebServer web = WebServer::fromSettings(store);
        EXPECT_EQ(web.host, QStringLiteral("10.1.2.3"));
        EXPECT_EQ(web.site, QStringLiteral("http://x/"));
        EXPECT_EQ(web.port, p.used);
    }
}

// The check on a real socket against a local web server.
struct CheckOverTcp {
    // Members are built in declaration order, so web is already listening when the initializer of
    // check asks for web.port(). Declaring check above web would read the port of a fixture not
    // yet built.
    HttpFixture web;
    TcpClientSocket socket;
    RecordingMessageBox box;
    UpdateCheck check;
    // A port of 0 means the fixture's own port; any other value, such as a refusing port, is used
    // as given.
    explicit CheckOverTcp(quint16 port = 0)
        : check(socket, box,
                WebServer{QStringLiteral("127.0.0.1"), port ? port : web.port(),
                          QStringLiteral("http://127.0.0.1/")}) {}
};

// The reply goes out in pieces of 10, 25 and 30 bytes. A lambda reports how many bytes the check
// has gathered so far. The warning is expected only after the server closes the connection.
TEST(UpdateCheckOverTcp, SendsTheRequestReadsTheReplyInPiecesAndWarnsWhenTheServerCloses) {
    CheckOverTcp t;
    t.check.startUpdateCheck();
    ASSERT_TRUE(t.web.waitForRequests(1));
    // The fixture's port is never 80: the request names it.
    ASSERT_NE(t.web.port(), 80);
    EXPECT_EQ(t.web.requests()[0], "GET http://127.0.0.1:" + QByteArray::number(t.web.port()) +
                                       "/games/korvanth/ver.txt HTTP/1.0\r\n\r\n");
    const QByteArray reply = "HTTP/1.0 200 OK\r\n\r\nkvntver:1.3.0\r\n";
    ASSERT_TRUE(
        t.web.sendPieces(reply, {10, 25, 30}, [&] { return qint64(t.check.reply().size()); }));
    EXPECT_TRUE(t.box.shown.empty()); // the server has not closed yet
    t.web.closeClient();
    ASSERT_TRUE(pumpUntil([&] { return !t.box.shown.empty(); }));
    EXPECT_TRUE(t.box.shown[0].startsWith(QStringLiteral("The version 1.3.0 is available")));
    EXPECT_EQ(t.socket.state(), SockClosed);

    // Once per run: a second call does not even start connecting (which it would do at once,
    // however slowly the connection then came about).
    t.check.startUpdateCheck();
    EXPECT_EQ(t.socket.state(), SockClosed);
    // The condition never holds, so this only lets the event loop run for the given wait; a late
    // connection would have time to be accepted and counted.
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(t.web.connectionsAccepted(), 1);
}

// A port nobody listens on drives the socket to SockError, and the check stays silent.
TEST(UpdateCheckOverTcp, ARefusedConnectionShowsNothing) {
    CheckOverTcp t(HttpFixture::refusingPort());
    t.check.startUpdateCheck();
    ASSERT_TRUE(pumpUntil([&] { return t.socket.state() == SockError; }));
    EXPECT_TRUE(t.box.shown.empty());
}

// With extra 0 the reply is exactly kMaxReplyBytes long and the fixture closes after it, so the
// warning must appear. With extra 1 the reply is one byte too long and the fixture keeps the
// connection open, so only the client can end it.
TEST(UpdateCheckOverTcp, AReplyUpToTheLimitIsReadAndALongerOneIsDroppedUnread) {
    for (const qsizetype extra : {0, 1}) {
        SCOPED_TRACE(extra);
        CheckOverTcp t;
        const QByteArray line = "kvntver:1.3.0\r\n";
        // The line is 15 bytes, so the filler is kMaxReplyBytes - 15 + extra bytes of 'x', and the
        // whole reply is the limit plus extra.
        t.web.reply = line + QByteArray(UpdateCheck::kMaxReplyBytes - line.size() + extra, 'x');
        t.web.closeAfterReply = extra == 0;
        t.check.startUpdateCheck();
        ASSERT_TRUE(t.web.waitForRequests(1));
        if (extra == 0) {
            ASSERT_TRUE(pumpUntil([&] { return !t.box.shown.empty(); }));
        } else {
            // The client ends the connection itself and shows nothing.
            ASSERT_TRUE(pumpUntil([&] { return t.web.clientGone(); }));
            EXPECT_EQ(t.socket.state(), SockClosed);
            EXPECT_TRUE(t.box.shown.empty());
        }
    }
}

} // namespace
} // namespace kv::test
