/*
 * Tests GameConnection in two ways. FakeNet wires it to a FakeSocket with the real ProtocolWriter
 * and recording handlers. TcpNet wires it to a real TcpClientSocket talking to a ScriptedServer,
 * with GameHandlers by default so received messages change the game. Tests build messages with
 * frame(type, fields), feed or send them, and pump the event loop until the game, its log, the
 * view or the message box shows the effect. The callbacks setMenuState, showConnectDialog and
 * showNetStatus are captured into fields instead of reaching a window.
 */
#include "net/GameConnection.h"
#include "net/ConnectionState.h"
#include "net/GameHandlers.h"
#include "net/ProtocolWriter.h"
#include "platform/TcpClientSocket.h"
#include "support/Fakes.h"
#include "support/RecordingHandlers.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace kv::test {
namespace {

// The connection on a fake socket, with the real writer and recording handlers.
struct FakeNet {
    // Members are built in declaration order: writer needs socket, and connection needs every
    // member above it.
    GameFixture world;
    FakeSocket socket;
    ProtocolWriter writer{socket};
    RecordingHandlers handlers;
    RecordingMessageBox box;
    GameConnection connection{*world.game, socket, writer, handlers, box};
    std::vector<bool> menuStates;
    int dialogShown = 0;
    FakeNet() {
        // attachSocketEvents joins the socket's events to the connection, so onConnected and
        // onDataArrival raised on the fake reach it.
        connection.attachSocketEvents();
        connection.setMenuState = [this](bool c) { menuStates.push_back(c); };
        connection.showConnectDialog = [this] { ++dialogShown; };
    }
};

// With the socket already connected, connectToServer closes it once before connecting to the new
// host and port, and calls setMenuState once with true.
TEST(GameConnection, ConnectingClosesTheCurrentConnectionFirst) {
    FakeNet n;
    n.socket.currentState = SockConnected;
    n.connection.connectToServer("Zed", "example.org", 2011, "pw", 3);
    EXPECT_EQ(n.socket.closeCalls, 1);
    EXPECT_EQ(n.socket.connectCalls, 1);
    EXPECT_EQ(n.socket.host, QStringLiteral("example.org"));
    EXPECT_EQ(n.socket.port, 2011);
    EXPECT_EQ(n.menuStates, std::vector<bool>{true});
}

// Name and password go out as typed, blanks included, followed by the colour and version 1.2.1,
// once the fake reports the connection.
TEST(GameConnection, TheLoginCarriesNameAndPasswordAsTypedThenColourAndVersion) {
    FakeNet n;
    n.connection.connectToServer(" Zed ", "h", 1, "p w", 3);
    n.socket.currentState = SockConnected;
    n.socket.onConnected();
    EXPECT_EQ(n.socket.sentBytes, QByteArray("\x80\x87 Zed \x82p w\x82"
                                             "3\x82"
                                             "1.2.1\x81"));
}

// The first arrival leaves an unfinished message in the reader. connectToServer must drop it, so
// its tail arriving later is not joined to it. Only the complete message after the tail, a
// relayPing 1, reaches the handlers.
TEST(GameConnection, ANewConnectionStartsWithNoOpenMessage) {
    FakeNet n;
    n.socket.incoming = QByteArray("\x80\xa2left open by the last conn");
    n.socket.onDataArrival(0);
    n.connection.connectToServer("Zed", "h", 1, "", 0);
    n.socket.incoming = QByteArray("ection\x81") + frame(0x84, {"1"});
    n.socket.onDataArrival(0);
    EXPECT_EQ(n.handlers.calls, QStringList{"relayPing 1"});
}

// Disconnecting closes the socket and calls setMenuState with false. It marks both players
// disconnected, blanks name and background 4 in the view, shows the connect dialog once and brings
// back the connect area.
TEST(GameConnection, DisconnectingReturnsTheWorldToTheTitleScreen) {
    FakeNet n;
    Game& g = *n.world.game;
    g.localPlayer().init(4, -1, 5, "Zed");
    g.addPlayerSlot().init(1, 0, 6, "Amy");
    n.world.view.setUserName(4, "Zed");
    n.world.view.setUserNameBackground(4, {128, 0, 0});
    n.socket.currentState = SockConnected;
    n.connection.disconnectFromServer();
    EXPECT_EQ(n.socket.currentState, SockClosed);
    EXPECT_EQ(n.menuStates, std::vector<bool>{false});
    EXPECT_FALSE(g.localPlayer().isConnected());
    EXPECT_FALSE(g.player(0).isConnected());
    EXPECT_EQ(n.world.view.userNames[4], QString());
    EXPECT_EQ(n.world.view.userBackgrounds[4], (ColourRGB{0, 0, 0}));
    EXPECT_EQ(n.dialogShown, 1);
    EXPECT_TRUE(n.world.view.connectAreaVisible); // title look
}

// Each socket state from 0 to 9 has a caption and a background. Closed and closing share one
// colour, and the resolving, resolved and connecting states share another.
TEST(ConnectionState, EveryStateHasItsCaptionAndColour) {
    const struct {
        int state;
        const char* caption;
        ColourRGB back;
    } table[] = {
        {0, "Closed", {255, 128, 128}},     {1, "Open", {128, 128, 128}},
        {2, "Listening", {128, 128, 128}},  {3, "Connection pending", {128, 128, 128}},
        {4, "Resolving", {255, 192, 128}},  {5, "Resolved", {255, 192, 128}},
        {6, "Connecting", {255, 192, 128}}, {7, "Connected", {128, 255, 128}},
        {8, "Closing", {255, 128, 128}},    {9, "Error", {128, 128, 128}},
    };
    for (const auto& row : table) {
        const auto look = connectionStateLook(row.state);
        EXPECT_EQ(look.caption, QString::fromLatin1(row.caption));
        EXPECT_EQ(look.background, row.back) << row.state;
    }
}

// The handlers of a test connection: the real ones on the game, or recording ones.
template <typename Handlers> Handlers makeHandlers(Game& game) {
    // The choice is made at compile time: a type that can take a Game& is built on the game, and
    // any other type is default-built.
    if constexpr (std::is_constructible_v<Handlers, Game&>)
        return Handlers(game);
    else
        return Handlers();
}

// The connection over a real TCP socket to the scripted server, by default with the real
// handlers and a recording message box.
template <typename Handlers = GameHandlers, typename Box = RecordingMessageBox> struct TcpNet {
    GameFixture world;
    TcpClientSocket socket;
    ProtocolWriter writer{socket};
    // This initializer runs after world is built, so *world.game already exists.
    Handlers handlers = makeHandlers<Handlers>(*world.game);
    Box box;
    GameConnection connection{*world.game, socket, writer, handlers, box};
    ScriptedServer server;
    int dialogShown = 0;
    QString status;
    ColourRGB statusBack;
    TcpNet() {
        connection.attachSocketEvents();
        connection.showConnectDialog = [this] { ++dialogShown; };
        connection.showNetStatus = [this](const QString& c, ColourRGB b) {
            status = c;
            statusBack = b;
        };
        world.game->initColourNames();
    }
    // Taking the accepted count before connecting lets one server take a second login, as in the
    // partial-message test. The first frame waited for is the login itself.
    void connectAndLogIn(const QString& name, std::int16_t colour) {
        const int before = server.connectionsAccepted();
        // The port is narrowed to std::int16_t, the type connectToServer takes.
        connection.connectToServer(name, "127.0.0.1", static_cast<std::int16_t>(server.port()),
                                   "secret", colour);
        ASSERT_TRUE(pumpUntil([&] { return server.connectionsAccepted() > before; }));
        ASSERT_TRUE(server.waitForFrames(1));
    }
    // Bytes the reader has taken in so far, used to wait until a piece has arrived.
    qint64 clientBytes() { return connection.reader().bytesReceived(); }
};
using RealNet = TcpNet<>;

TEST(LoginOverTcp, AnAcceptedLoginPlacesThePlayerAndShowsTheGameScreen) {
    RealNet n;
    n.connectAndLogIn("Zed", 3);
    EXPECT_EQ(n.server.frames().at(0), QByteArray("\x80\x87Zed\x82secret\x82"
                                                  "3\x82"
                                                  "1.2.1\x81"));
    EXPECT_EQ(n.status, QStringLiteral("Connected"));
    const QByteArray accepted =
        frame(0x89, {"3", "12", "50000", "40000.5"}) + frame(0xA2, {"Welcome"});
    // Every cut of the acceptance arrives on its own.
    ASSERT_TRUE(n.server.sendPieces(accepted, {1, 2, 5, 20}, [&] { return n.clientBytes(); }));
    ASSERT_TRUE(pumpUntil([&] { return n.world.game->log().chatLine(0).text == "Welcome"; }));
    Game& g = *n.world.game;
    EXPECT_TRUE(g.localPlayer().isConnected());
    EXPECT_EQ(g.localPlayer().serverNode(), 12);
    EXPECT_EQ(g.localPlayer().name(), QStringLiteral("Zed"));
    EXPECT_EQ(g.localPlayer().getPos(), (Point2D{50000, 40000.5f}));
    EXPECT_EQ(g.log().chatLine(1).text,
              QStringLiteral("Login accepted, Zed you are assigned the color Cyan"));
    EXPECT_EQ(g.log().chatLine(1).fontColor, (ColourRGB{255, 255, 0}));
    EXPECT_EQ(g.log().statusMessage(),
              QStringLiteral("Capture your opponents in a loop of your tail"));
    EXPECT_EQ(n.world.view.userNames[3], QStringLiteral("Zed"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(n.world.view.userBackgrounds[i],
                  (i == 3 ? ColourRGB{128, 0, 0} : ColourRGB{0, 0, 0}));
    EXPECT_TRUE(n.world.view.pointerHidden);
    EXPECT_FALSE(n.world.view.connectAreaVisible);
}

// Colour 6 is refused. The text frame after it proves the acceptance was processed, yet the player
// stays disconnected and no login line is logged.
TEST(LoginOverTcp, ALoginAcceptedWithAColourOutsideTheSixChangesNothing) {
    RealNet n;
    n.connectAndLogIn("Zed", 3);
    n.server.send(frame(0x89, {"6", "12", "1", "1"}) + frame(0xA2, {"after"}));
    ASSERT_TRUE(pumpUntil([&] { return n.world.game->log().chatLine(0).text == "after"; }));
    EXPECT_FALSE(n.world.game->localPlayer().isConnected());
    EXPECT_TRUE(n.world.game->log().chatLine(1).text.isEmpty());
}

// A refusal shows its reason in a box, closes the socket, shows the connect dialog and the title
// look again, and the server sees the client leave.
TEST(LoginOverTcp, ARefusedLoginShowsItsReasonAndReturnsToTheTitleScreen) {
    RealNet n;
    n.connectAndLogIn("Zed", 0);
    n.server.send(frame(0x88, {"Wrong password"}));
    ASSERT_TRUE(pumpUntil([&] { return !n.box.shown.empty(); }));
    EXPECT_EQ(n.box.shown.at(0), QStringLiteral("Login denied: \r\nWrong password"));
    EXPECT_EQ(n.socket.state(), SockClosed);
    EXPECT_EQ(n.dialogShown, 1);
    EXPECT_TRUE(n.world.view.connectAreaVisible);
    EXPECT_TRUE(pumpUntil([&] { return !n.server.hasClient(); }));
}

// The server closing returns to the title without a box. The status reads "Closed" on the same
// colour as state 0 in the table above.
TEST(LoginOverTcp, TheServerClosingEndsTheGameWithoutAMessageBox) {
    RealNet n;
    n.connectAndLogIn("Zed", 1);
    n.server.send(frame(0x89, {"1", "4", "10", "10"}));
    ASSERT_TRUE(pumpUntil([&] { return n.world.game->localPlayer().isConnected(); }));
    n.server.closeClient();
    ASSERT_TRUE(pumpUntil([&] { return n.dialogShown == 1; }));
    EXPECT_TRUE(n.box.shown.empty());
    EXPECT_FALSE(n.world.game->localPlayer().isConnected());
    EXPECT_EQ(n.status, QStringLiteral("Closed"));
    EXPECT_EQ(n.statusBack, (ColourRGB{255, 128, 128}));
    EXPECT_TRUE(n.world.view.connectAreaVisible);
}

// A message with one empty field goes out as three bytes, the second frame after the login.
TEST(LoginOverTcp, TheSpawnRequestGoesOutAsThreeBytes) {
    RealNet n;
    n.connectAndLogIn("Zed", 1);
    n.writer.sendMessage(msgSpawnRequest, {QString()});
    ASSERT_TRUE(n.server.waitForFrames(2));
    EXPECT_EQ(n.server.frames().at(1), QByteArray("\x80\x98\x81"));
}

TEST(LoginOverTcp, APartialMessageOfTheLastConnectionDoesNotMergeWithTheNext) {
    RealNet n;
    n.connectAndLogIn("Zed", 1);
    const qint64 before = n.clientBytes();
    n.server.send(QByteArray("\x80\xa2half"));
    ASSERT_TRUE(pumpUntil([&] { return n.clientBytes() >= before + 6; }));
    n.connection.disconnectFromServer();
    n.connectAndLogIn("Zed", 1);
    n.server.send(QByteArray(" more\x81") + frame(0xA2, {"fresh"}));
    ASSERT_TRUE(pumpUntil([&] { return !n.world.game->log().chatLine(0).text.isEmpty(); }));
    EXPECT_EQ(n.world.game->log().chatLine(0).text, QStringLiteral("fresh"));
    EXPECT_TRUE(n.world.game->log().chatLine(1).text.isEmpty());
}

TEST(ServerText, AHugeTextKeepsOnlyTheLastEightLinesOfTheLog) {
    GameFixture world;
    GameHandlers handlers(*world.game);
    RecordingMessageBox box;
    ProtocolReader reader(handlers, box, world.sound);
    // The text is kMaxMessageBytes - 16 bytes of 'w' plus the 11 of " last words", which leaves it
    // 5 bytes under the limit.
    QByteArray text(MessageFramer::kMaxMessageBytes - 16, 'w');
    text.append(" last words");
    reader.receiveData(frame(0xA2, {text}));
    const MessageLog& log = world.game->log();
    EXPECT_TRUE(log.chatLine(0).text.startsWith(QStringLiteral("> ")));
    EXPECT_TRUE(log.chatLine(0).text.endsWith(QStringLiteral("last words")));
    EXPECT_EQ(log.chatLine(0).fontColor, (ColourRGB{255, 255, 0}));
    EXPECT_EQ(log.chatLine(7).text.size(), 90);
}

// A message box that stays open while the event loop delivers what the server sends meanwhile.
class PumpingBox : public MessageBox {
public:
    std::function<void()> whileOpen;
    std::vector<QString> shown;
    // show returns only after whileOpen has run, the way a modal box keeps its caller waiting.
    void show(const QString& text) override {
        shown.push_back(text);
        if (whileOpen)
            whileOpen();
    }
};

TEST(LoginOverTcp, MessagesArrivingWhileABoxIsOpenAreHandledAfterItInOrder) {
    TcpNet<GameHandlers, PumpingBox> n;
    n.connectAndLogIn("Zed", 0);
    Game& game = *n.world.game;
    ScriptedServer& server = n.server;
    PumpingBox& box = n.box;

    QString logWhileOpen = QStringLiteral("<not shown>");
    box.whileOpen = [&] {
        const QByteArray more = frame(0xA2, {"second"}) + frame(0xA2, {"third"});
        server.send(more);
        // The bytes reach the client while the box is open; nothing is dispatched meanwhile.
        ASSERT_TRUE(pumpUntil([&] { return n.socket.bytesWaiting() >= more.size(); }));
        logWhileOpen = game.log().chatLine(0).text;
    };
    server.send(frame(0xA2, {"first"}) + frame(0x99, {}));
    ASSERT_TRUE(pumpUntil([&] { return game.log().chatLine(0).text == "third"; }));
    EXPECT_EQ(logWhileOpen, QStringLiteral("first"));
    EXPECT_EQ(game.log().chatLine(1).text, QStringLiteral("second"));
    EXPECT_EQ(game.log().chatLine(2).text, QStringLiteral("first"));
    EXPECT_EQ(box.shown, std::vector<QString>{"Respawn request denied from server"});
}

// 300000 numbered pings, more than twice the socket's read buffer, must all arrive and in order.
// The last call must name 299999, and a longer wait is passed for the whole burst.
TEST(LoginOverTcp, ABurstLargerThanTheSocketBufferArrivesWhole) {
    TcpNet<RecordingHandlers> n;
    n.connectAndLogIn("Zed", 0);
    const QStringList& calls = n.handlers.calls;
    const int count = 300000; // about 3 MiB
    QByteArray burst;
    for (int i = 0; i < count; ++i)
        burst += frame(0x84, {QByteArray::number(i)});
    ASSERT_GT(burst.size(), 2 * TcpClientSocket::kReadBufferBytes);
    n.server.send(burst);
    ASSERT_TRUE(pumpUntil([&] { return calls.size() == count; }, 60000));
    EXPECT_EQ(calls.back(), QStringLiteral("relayPing %1").arg(count - 1));
}

} // namespace
} // namespace kv::test
