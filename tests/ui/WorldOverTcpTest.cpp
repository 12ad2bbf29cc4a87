// The roster, movement, ping and capture messages end to end: the real program logged in over
// TCP to a scripted server on loopback, with its frame loop running real passes.

#include "core/NumberText.h"
#include "support/WorldFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// True when the painted frame shows a line from `from` to `to`, two world points on one row or
// one column: every pixel along it has, within a pixel across, one that `isTail` accepts.
bool lineBetween(WorldFixture& f, Point2D from, Point2D to,
                 const std::function<bool(QColor)>& isTail) {
    const QImage image = f.frameImage();
    const QPoint a = f.pixelOf(from);
    const QPoint b = f.pixelOf(to);
    const QPoint along = a.y() == b.y() ? QPoint(1, 0) : QPoint(0, 1);
    const QPoint across(along.y(), along.x());
    const int length = (b - a).manhattanLength();
    for (int i = 0; i <= length; ++i) {
        bool found = false;
        for (int d = -1; d <= 1 && !found; ++d)
            found = isTail(image.pixelColor(a + along * i + across * d));
        if (!found)
            return false;
    }
    return true;
}

bool isCyanTail(QColor c) {
    return c.red() == 0 && c.green() == c.blue() && c.green() >= 55;
}
bool isGreenTail(QColor c) {
    return c.red() == 0 && c.blue() == 0 && c.green() >= 55;
}

TEST(WorldOverTcp, AJoinALeaveAndARejoinShowInThePlayerListAndTheLog) {
    WorldFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000}, 1, 4)));
    ASSERT_EQ(f.game().numPlayers(), 1);
    Player& alice = f.game().player(0);
    EXPECT_TRUE(alice.isConnected());
    EXPECT_TRUE(alice.isAlive());
    EXPECT_EQ(alice.getPos(), (Point2D{31000, 70000}));
    EXPECT_EQ(f.window().userNameLabel(3).text(), QStringLiteral("Alice"));
    EXPECT_EQ(f.window().killsLabel(3).text(), QStringLiteral("4"));
    EXPECT_EQ(f.window().userNameLabel(2).text(), QStringLiteral("Zed"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("The player Alice has joined as Cyan"));
    EXPECT_EQ(f.game().log().chatLine(0).fontColor,
              f.game().fonts().getFontColor(PurposeServerMessage));
    f.runPasses(3); // painted and moved with the rest: nothing to walk to yet
    EXPECT_EQ(alice.getPos(), (Point2D{31000, 70000}));

    ASSERT_TRUE(f.sendAndSettle(frame(msgPlayerDisconnected, {"7"})));
    EXPECT_FALSE(alice.isConnected());
    EXPECT_EQ(f.logLine(0), QStringLiteral("Alice has disconnected."));
    EXPECT_EQ(f.window().userNameLabel(3).text(), QString());
    EXPECT_EQ(f.window().killsLabel(3).text(), QString());
    EXPECT_TRUE(f.self().isConnected());

    // Back again, and a dead newcomer: each gets a slot of his own, the old one stays.
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {32000, 71000}) +
                                newPlayer(8, 5, "Bob", {29000, 69000}, 0)));
    ASSERT_EQ(f.game().numPlayers(), 3);
    EXPECT_FALSE(f.game().player(0).isConnected());
    EXPECT_EQ(f.game().getNumByNode(7), 1);
    EXPECT_EQ(f.game().player(1).getPos(), (Point2D{32000, 71000}));
    EXPECT_FALSE(f.game().player(2).isAlive());
    EXPECT_EQ(f.window().userNameLabel(3).text(), QStringLiteral("Alice"));
    EXPECT_EQ(f.window().killsLabel(3).text(), QStringLiteral("0"));
    EXPECT_EQ(f.window().userNameLabel(5).text(), QStringLiteral("Bob"));
    EXPECT_EQ(f.logLine(1), QStringLiteral("The player Alice has joined as Cyan"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("The player Bob has joined as Purple"));
}

TEST(WorldOverTcp, NamesThatLookLikeMarkupShowAsTheyStandAndTheClientKeepsAnswering) {
    WorldFixture f;
    // Read as markup, the first name would have the list load /dev/zero as a picture and stop
    // the program: every row must be plain before such a name is sent at all.
    for (int colour = 0; colour < kNumColours; ++colour)
        ASSERT_EQ(f.window().userNameLabel(colour).textFormat(), Qt::PlainText) << colour;

    const QByteArray picture = "<img src=\"/dev/zero\">";
    const QByteArray bold = "<b>Zed</b>";
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, picture, {31000, 70000})));
    ASSERT_TRUE(f.sendAndSettle(newPlayer(8, 4, bold, {29000, 70000})));
    f.runPasses(3); // painted with the rest
    for (const auto& [colour, name] : {std::pair{3, picture}, std::pair{4, bold}}) {
        ClickLabel& label = f.window().userNameLabel(colour);
        EXPECT_EQ(label.text(), QString::fromLatin1(name));
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        // Laid out as those characters: markup would take the width of "Zed" alone.
        EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(label.text()));
        EXPECT_FALSE(label.grab().isNull());
    }
    EXPECT_EQ(f.logLine(1),
              QStringLiteral("The player <img src=\"/dev/zero\"> has joined as Cyan"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("The player <b>Zed</b> has joined as Blue"));

    // The client still answers the server at once: a ping gets its reply.
    const std::size_t before = f.sent(133).size();
    ASSERT_TRUE(f.sendAndSettle(frame(msgPing, {"77"})));
    ASSERT_TRUE(f.passUntil([&] { return f.sent(133).size() == before + 1; }));
    EXPECT_TRUE(f.self().isConnected());
}

TEST(WorldOverTcp, OwnVerticesLayTailPiecesAndOpponentsWalkTheirPointsLayingTails) {
    WorldFixture f;
    // The own point where the player stands lays nothing; the others lay a piece each.
    ASSERT_TRUE(f.sendAndSettle(vertex(kSelfNode, kStart) + vertex(kSelfNode, {30000, 69000}) +
                                vertex(kSelfNode, {30000, 68000})));
    ASSERT_EQ(f.self().tailCount(), 2);
    EXPECT_EQ(f.self().tail(0).getPos(), (Point2D{30000, 69000}));
    EXPECT_EQ(f.self().tail(1).getPos(), (Point2D{30000, 68000}));
    EXPECT_EQ(f.self().getPos(), kStart); // the own points are not walked to
    EXPECT_TRUE(f.self().waypoints().empty());

    // Her first point places her, laying nothing; the next one she walks to.
    const Point2D target{33000, 70000};
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000})));
    Player& alice = f.game().player(0);
    f.runPasses(2);
    EXPECT_EQ(alice.getPos(), (Point2D{31000, 70000}));
    EXPECT_EQ(alice.tailCount(), 0);
    ASSERT_TRUE(f.sendAndSettle(vertex(7, target)));
    ASSERT_TRUE(f.passUntil([&] { return alice.getPos() == target; }));
    EXPECT_TRUE(alice.waypoints().empty());
    // Pieces all along the way, the newest where she stopped.
    ASSERT_GE(alice.tailCount(), 3);
    EXPECT_EQ(alice.tail(alice.tailCount() - 1).getPos(), target);
    for (int i = 1; i < alice.tailCount(); ++i) {
        EXPECT_GT(alice.tail(i).getPos().x, alice.tail(i - 1).getPos().x);
        EXPECT_GT(alice.tail(i).getPos().x, 31000);
        EXPECT_NEAR(alice.tail(i).getPos().y, 70000, 50); // a unit of drift per step
    }

    // The frame painted by the pass that took her there shows both tails.
    EXPECT_TRUE(lineBetween(f, {31600, 70000}, {32400, 70000}, isCyanTail));
    EXPECT_TRUE(lineBetween(f, {30000, 68100}, {30000, 68900}, isGreenTail));
    EXPECT_FALSE(lineBetween(f, {30000, 71100}, {30000, 71900}, isGreenTail));

    // With nothing more queued she stands still and lays nothing.
    const int pieces = alice.tailCount();
    f.runPasses(5);
    EXPECT_EQ(alice.getPos(), target);
    EXPECT_LE(alice.tailCount(), pieces);
}

TEST(WorldOverTcp, DirectionPingAndLatencyReport) {
    WorldFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000})));
    ASSERT_TRUE(f.sendAndSettle(frame(msgPlayerDirection, {"7", "5", "-6.5"}) +
                                frame(msgPlayerDirection, {num(kSelfNode), "40", "40"})));
    EXPECT_EQ(f.game().player(0).getSpeed(), (Point2D{5, -6.5}));
    f.runPasses(3);
    EXPECT_EQ(f.self().getSpeed(), (Point2D{0, 0}));
    EXPECT_EQ(f.self().getPos(), kStart);

    // A ping: the reply, then the own position, and nothing else.
    ASSERT_TRUE(f.sendAndSettle(frame(msgPing, {"123456"})));
    ASSERT_TRUE(f.passUntil([&] { return f.server.frames().size() >= 3; }));
    const std::vector<QByteArray> frames = f.server.frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(frames[1][1]), 133);
    const double seconds = leadingNumber(QByteArrayView(frames[1]).sliced(2, frames[1].size() - 3));
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
    EXPECT_EQ(frames[2], QByteArray("\x80\x83"
                                    "30000\x82"
                                    "70000\x81"));

    ASSERT_TRUE(f.sendAndSettle(frame(msgLatencyReport, {"120"})));
    EXPECT_EQ(f.self().serverLag(), 120);
    EXPECT_GE(f.self().getLag(), 0);
    EXPECT_EQ(f.window().lagLabel().text(), QString::number(f.self().getLag()) + "/120");
}

TEST(WorldOverTcp, PingAndLatencyReportBeforeTheLoginIsAcceptedDoNothing) {
    WorldFixture f(false);
    f.connect();
    const QString lag = f.window().lagLabel().text();
    ASSERT_TRUE(f.sendAndSettle(frame(msgPing, {"5"}) + frame(msgLatencyReport, {"80"})));
    f.runPasses(3);
    ASSERT_TRUE(f.flushWithChat());
    EXPECT_EQ(f.server.frames().size(), 2u); // the login and the chat line alone
    EXPECT_EQ(f.window().lagLabel().text(), lag);
    EXPECT_EQ(f.self().serverLag(), 0);
}

TEST(WorldOverTcp, NoPositionReportBeforeAStartPointHasPlacedThePlayer) {
    WorldFixture f(false);
    f.connect();
    // A start point outside the world places nobody.
    ASSERT_TRUE(f.sendAndSettle(frame(msgLoginAccepted, {"2", num(kSelfNode), "-5", "70000"})));
    ASSERT_TRUE(f.self().isConnected());
    EXPECT_TRUE(f.self().firstWaypoint());
    QTest::mouseClick(&f.window().canvas(), Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_FALSE(f.self().breaks());
    f.runPasses(9);
    ASSERT_TRUE(f.flushWithPing());
    f.runPasses(2);
    ASSERT_TRUE(f.flushWithPing());
    EXPECT_TRUE(f.sent(msgVertex).empty());
    EXPECT_EQ(f.server.frames().size(), 3u); // the login and the two ping replies
}

TEST(WorldOverTcp, RoundOverKillsEverybodyLogsTheTextAndActivatesTheButtons) {
    WorldFixture f;
    const Sprites sprites = Sprites::loadBuiltIn();
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000}) +
                                newPlayer(8, 4, "Bob", {29000, 70000}) +
                                frame(msgPlayerDisconnected, {"8"})));
    const QString text = QStringLiteral("Round over! Alice won the round");
    ASSERT_TRUE(f.sendAndSettle(frame(msgRoundOver, {text.toLatin1()})));
    EXPECT_FALSE(f.self().isAlive());
    EXPECT_TRUE(f.self().breaks());
    EXPECT_FALSE(f.game().player(0).isAlive());
    EXPECT_FALSE(f.game().player(1).isAlive()); // gone, and dead all the same
    EXPECT_EQ(f.logLine(0), text);
    EXPECT_EQ(f.game().log().chatLine(0).fontColor,
              f.game().fonts().getFontColor(PurposeServerMessage));
    EXPECT_EQ(f.game().roundOverText(), text);
    EXPECT_EQ(f.window().spawnButton().pixmap().toImage(),
              QPixmap::fromImage(sprites.btnPlay[1]).toImage());
    EXPECT_EQ(f.window().shopButton().pixmap().toImage(),
              QPixmap::fromImage(sprites.btnStore[1]).toImage());
    // The dead go on moving but lay no tail pieces.
    ASSERT_TRUE(f.sendAndSettle(vertex(kSelfNode, {30000, 69000}) + vertex(7, {33000, 70000})));
    ASSERT_TRUE(f.passUntil([&] { return f.game().player(0).getPos() == Point2D{33000, 70000}; }));
    EXPECT_EQ(f.self().tailCount(), 0);
    EXPECT_EQ(f.game().player(0).tailCount(), 0);
    EXPECT_TRUE(f.self().isConnected());
}

TEST(WorldOverTcp, ACaptureOnTheOwnTailIsCarriedOutOnceANewerPieceArrives) {
    WorldFixture f;
    const Point2D point{30500, 70000};
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {36000, 70000}) +
                                vertex(kSelfNode, point) + capture(kSelfNode, 7, point)));
    // The piece at the point is the newest: the capture waits.
    f.runPasses(3);
    Player& alice = f.game().player(0);
    EXPECT_TRUE(alice.isAlive());
    EXPECT_EQ(f.game().captures().pending().size(), 1u);
    EXPECT_EQ(f.window().killsLabel(2).text(), QStringLiteral("0"));

    ASSERT_TRUE(f.sendAndSettle(vertex(kSelfNode, {31000, 70000})));
    ASSERT_TRUE(f.passUntil([&] { return !alice.isAlive(); }));
    EXPECT_EQ(f.logLine(0), QStringLiteral("Zed has captured Alice"));
    EXPECT_EQ(f.game().log().statusMessage(), QStringLiteral("You have captured Alice"));
    EXPECT_EQ(f.self().kills(), 1);
    EXPECT_EQ(f.window().killsLabel(2).text(), QStringLiteral("1"));
    EXPECT_EQ(f.self().captures(), std::vector<int>{3});
    EXPECT_TRUE(f.game().captures().pending().empty());
    EXPECT_TRUE(f.self().isAlive());
}

TEST(WorldOverTcp, TwoCapturesAtOnePointTakeBothVictimsInTurn) {
    WorldFixture f;
    const Point2D point{30000, 69000};
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {36000, 70000}) +
                                newPlayer(8, 4, "Bob", {26000, 70000}) + vertex(kSelfNode, point) +
                                capture(kSelfNode, 8, point) + capture(kSelfNode, 7, point)));
    ASSERT_EQ(f.game().captures().pending().size(), 1u);
    ASSERT_TRUE(f.sendAndSettle(vertex(kSelfNode, {30000, 68000})));
    ASSERT_TRUE(f.passUntil([&] { return !f.game().player(0).isAlive(); }));
    EXPECT_FALSE(f.game().player(1).isAlive());
    EXPECT_EQ(f.logLine(1), QStringLiteral("Zed has captured Bob"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("Zed has captured Alice"));
    EXPECT_EQ(f.self().captures(), (std::vector<int>{4, 3}));
    EXPECT_EQ(f.window().killsLabel(2).text(), QStringLiteral("2"));
    EXPECT_EQ(f.game().log().statusMessage(), QStringLiteral("You have captured Alice"));
}

TEST(WorldOverTcp, ACaptureOnAnOpponentsNewestPieceIsCarriedOutWhenThePieceExpires) {
    WorldFixture f;
    const Point2D target{33000, 70000};
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000}) + vertex(7, target)));
    Player& alice = f.game().player(0);
    ASSERT_TRUE(f.passUntil([&] { return alice.getPos() == target; }));

    ASSERT_TRUE(f.sendAndSettle(capture(7, kSelfNode, target)));
    ASSERT_EQ(f.game().captures().pending().size(), 1u);
    EXPECT_TRUE(f.self().isAlive());
    // She lays nothing more, so the piece comes due only by expiring (two seconds on: a tenth
    // of a second passes with each pass).
    ASSERT_TRUE(f.passUntil([&] { return !f.self().isAlive(); }, 100));
    EXPECT_EQ(alice.tailCount(), 0);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Alice has captured Zed"));
    EXPECT_EQ(f.game().log().statusMessage(), QStringLiteral("You have been captured!"));
    EXPECT_EQ(alice.kills(), 1);
    EXPECT_EQ(f.window().killsLabel(3).text(), QStringLiteral("1"));
    EXPECT_TRUE(f.game().captures().pending().empty());
}

TEST(WorldOverTcp, PositionReportsGoOutOnEveryFourthStepWhileTheMouseSteers) {
    WorldFixture f;
    SurfaceWidget& canvas = f.window().canvas();
    f.runPasses(5);
    ASSERT_TRUE(f.self().breaks()); // on since the login: standing still, nothing is counted
    EXPECT_EQ(f.self().getPos(), kStart);

    // A right click releases the brakes; the pointer goes right of the centre.
    QTest::mouseClick(&canvas, Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_FALSE(f.self().breaks());
    const QPoint at(canvas.width() / 2 + 150, canvas.height() / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(canvas.mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    ASSERT_EQ(f.game().getMousePos(), (Point2D{static_cast<float>(at.x() * kTwipsPerPixel),
                                               static_cast<float>(at.y() * kTwipsPerPixel)}));

    std::vector<Point2D> positions;
    for (int i = 0; i < 12; ++i) {
        f.runPass();
        positions.push_back(f.self().getPos());
    }
    EXPECT_GT(positions.back().x, kStart.x + 1000);

    // A ping closes the stream: what was sent before its reply is what the steps sent.
    f.server.send(frame(msgPing, {"1"}));
    ASSERT_TRUE(pumpUntil([&] { return !f.sent(133).empty(); }));
    const std::vector<QList<QByteArray>> reports = f.sent(131, 133);
    ASSERT_EQ(reports.size(), 3u);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const Point2D p = positions[4 * k + 3];
        EXPECT_EQ(reports[k],
                  (QList<QByteArray>{formatSingle(p.x).toLatin1(), formatSingle(p.y).toLatin1()}))
            << "report " << k;
    }
    ASSERT_TRUE(pumpUntil([&] { return f.sent(131).size() == 4; }));
    EXPECT_EQ(f.sent(131)[3], (QList<QByteArray>{formatSingle(positions.back().x).toLatin1(),
                                                 formatSingle(positions.back().y).toLatin1()}));
}

TEST(WorldOverTcp, MessagesNamingAnUnknownNodeLeaveSlotZeroAlone) {
    WorldFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000}) +
                                newPlayer(8, 4, "Bob", {29000, 70000}) +
                                frame(msgPlayerDisconnected, {"8"})));
    const QString lastLine = f.logLine(0);
    // 42 names nobody; 8 has left.
    for (const int node : {42, 8}) {
        const Point2D at{31000, 70000};
        ASSERT_TRUE(f.sendAndSettle(
            vertex(node, {31500, 70000}) + frame(msgPlayerDirection, {num(node), "3", "4"}) +
            frame(msgPlayerDisconnected, {num(node)}) + capture(node, 7, at) +
            capture(7, node, at) + capture(kSelfNode, node, at) + capture(node, kSelfNode, at)));
        f.runPasses(3);
        Player& alice = f.game().player(0);
        EXPECT_TRUE(alice.isConnected()) << node;
        EXPECT_TRUE(alice.isAlive()) << node;
        EXPECT_EQ(alice.getPos(), (Point2D{31000, 70000})) << node;
        EXPECT_TRUE(alice.waypoints().empty()) << node;
        EXPECT_EQ(alice.getSpeed(), (Point2D{0, 0})) << node;
        EXPECT_EQ(alice.kills(), 0) << node;
        EXPECT_EQ(f.window().userNameLabel(3).text(), QStringLiteral("Alice")) << node;
        EXPECT_TRUE(f.self().isAlive()) << node;
        EXPECT_EQ(f.self().kills(), 0) << node;
        EXPECT_EQ(f.logLine(0), lastLine) << node;
        EXPECT_TRUE(f.game().captures().pending().empty()) << node;
        EXPECT_EQ(f.game().numPlayers(), 2) << node;
    }
}

TEST(WorldOverTcp, AMessageInPiecesWaitsForItsEndAndBadJoinsKeepNothing) {
    WorldFixture f;
    // A join cut inside its start, its fields and just before its end byte, with noise before
    // it that belongs to no message.
    const QByteArray join = newPlayer(7, 3, "Alice", {31000, 70000});
    const QByteArray bytes = QByteArray("noise\x81") + join;
    qsizetype from = 0;
    for (const qsizetype to : {qsizetype{7}, qsizetype{12}, bytes.size() - 1}) {
        ASSERT_TRUE(f.sendAndSettle(bytes.mid(from, to - from)));
        f.runPasses(2);
        EXPECT_EQ(f.game().numPlayers(), 0) << "after " << to << " bytes";
        from = to;
    }
    ASSERT_TRUE(f.sendAndSettle(bytes.mid(from)));
    ASSERT_EQ(f.game().numPlayers(), 1);
    EXPECT_EQ(f.game().player(0).name(), QStringLiteral("Alice"));

    // Joins the client cannot take (a colour outside the table, a node out of range, a field
    // missing) keep no slot and write no line; the good join behind them in the same arrival
    // is handled.
    const QString before = f.logLine(0);
    ASSERT_TRUE(f.sendAndSettle(newPlayer(8, 6, "Bad", {31000, 70000}) +
                                newPlayer(8, -1, "Bad", {31000, 70000}) +
                                newPlayer(40000, 1, "Bad", {31000, 70000}) +
                                frame(msgNewPlayer, {"8", "1", "Bad", "31000", "70000", "1"}) +
                                newPlayer(8, 4, "Bob", {29000, 70000})));
    ASSERT_EQ(f.game().numPlayers(), 2);
    EXPECT_EQ(f.game().player(1).name(), QStringLiteral("Bob"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("The player Bob has joined as Blue"));
    EXPECT_EQ(f.logLine(1), before);
    EXPECT_EQ(f.window().userNameLabel(4).text(), QStringLiteral("Bob"));
    f.runPasses(3);
    EXPECT_TRUE(f.self().isConnected());
}

TEST(WorldOverTcp, ALoginAcceptanceWithAColourOutsideTheTableIsNotTaken) {
    WorldFixture f(false);
    f.connect();
    const int colourBefore = f.self().colour();
    const QString nameBefore = f.self().name();
    const QString creditsBefore = f.window().creditsLabel().text();
    ASSERT_TRUE(f.sendAndSettle(frame(msgLoginAccepted, {"6", "9", "30000", "70000"}) +
                                frame(msgLoginAccepted, {"-1", "9", "30000", "70000"})));
    f.runPasses(3);
    EXPECT_FALSE(f.self().isConnected());
    // Nothing of the player was set up with either colour.
    EXPECT_EQ(f.self().colour(), colourBefore);
    EXPECT_EQ(f.self().name(), nameBefore);
    EXPECT_EQ(f.window().creditsLabel().text(), creditsBefore);
    EXPECT_TRUE(f.window().connectArea().isVisible()); // still the title look
    for (int colour = 0; colour < kNumColours; ++colour)
        EXPECT_EQ(f.window().userNameLabel(colour).text(), QString()) << colour;
    ASSERT_TRUE(f.flushWithChat());
    EXPECT_EQ(f.server.frames().size(), 2u); // the login and the chat line alone

    ASSERT_TRUE(f.sendAndSettle(frame(msgLoginAccepted, {"5", "9", "30000", "70000"})));
    EXPECT_TRUE(f.self().isConnected());
    EXPECT_EQ(f.self().colour(), 5);
    EXPECT_EQ(f.logLine(0),
              QStringLiteral("Login accepted, Zed you are assigned the color Purple"));
    EXPECT_EQ(f.window().userNameLabel(5).text(), QStringLiteral("Zed"));
    EXPECT_FALSE(f.window().connectArea().isVisible());
}

TEST(WorldOverTcp, AfterTheServerClosesANewLoginStartsAFreshRoster) {
    WorldFixture f;
    ASSERT_TRUE(
        f.sendAndSettle(newPlayer(7, 3, "Alice", {31000, 70000}, 1, 2) + QByteArray("\x80\x8a"
                                                                                    "8\x82")));
    f.server.closeClient();
    ASSERT_TRUE(f.passUntil([&] { return f.app.connectDialog()->isVisible(); }));
    EXPECT_FALSE(f.self().isConnected());
    EXPECT_FALSE(f.game().player(0).isConnected());
    // Nobody is in the game any more: the player list shows nobody.
    for (int colour = 0; colour < kNumColours; ++colour) {
        EXPECT_EQ(f.window().userNameLabel(colour).text(), QString()) << colour;
        EXPECT_EQ(f.window().killsLabel(colour).text(), QString()) << colour;
    }

    // The next server gives node 7 to somebody else; the message left open is forgotten.
    f.login();
    ASSERT_TRUE(f.self().isConnected());
    ASSERT_TRUE(f.sendAndSettle(newPlayer(7, 4, "Bob", {31000, 71000}) +
                                frame(msgPlayerDirection, {"7", "2", "2"})));
    ASSERT_EQ(f.game().numPlayers(), 2);
    EXPECT_EQ(f.game().player(1).name(), QStringLiteral("Bob"));
    EXPECT_EQ(f.game().player(1).getSpeed(), (Point2D{2, 2}));
    EXPECT_EQ(f.game().player(0).getSpeed(), (Point2D{0, 0}));
    EXPECT_EQ(f.window().userNameLabel(4).text(), QStringLiteral("Bob"));
    EXPECT_EQ(f.window().userNameLabel(3).text(), QString());
    EXPECT_EQ(f.window().killsLabel(3).text(), QString());
    EXPECT_EQ(f.window().userNameLabel(2).text(), QStringLiteral("Zed"));
    f.runPasses(3);
    EXPECT_EQ(f.game().player(0).getPos(), (Point2D{31000, 70000}));
}

// --- the server's balls ---

QByteArray ballAdd(const QByteArray& id, const QByteArray& colour, Point2D at) {
    return frame(msgNetParticleAdd, {id, colour, num(at.x), num(at.y), "3", "4"});
}
QByteArray ballMove(const QByteArray& id, Point2D at) {
    return frame(msgNetParticleMove, {id, num(at.x), num(at.y)});
}
QByteArray ballRemove(const QByteArray& id) {
    return frame(msgNetParticleRemove, {id});
}

// True when the last painted frame shows ball frame `colour` with its lower right corner at
// world point `at`: the middle pixel of the ball is the strip's own (the mask clears it first).
bool showsBall(WorldFixture& f, Point2D at, int colour) {
    const Sprites& sp = f.game().sprites();
    const QColor want = sp.balls.pixelColor(colour * 21 + 10, 10);
    EXPECT_NE(want, QColor(Qt::black)) << "a ball that shows";
    const Point2D s = f.game().worldToScreen(at);
    const QPoint middle(qRound((s.x - 315) / kTwipsPerPixel) + 10,
                        qRound((s.y - 315) / kTwipsPerPixel) + 10);
    return f.frameImage().pixelColor(middle) == want;
}

TEST(WorldOverTcp, ServerBallsAppearFollowTheirPointsAndVanish) {
    WorldFixture f;
    const Point2D at{kStart.x + 2000, kStart.y};
    ASSERT_TRUE(f.sendAndSettle(ballAdd("A", "3", at)));
    NetParticlePool& balls = f.game().particles().netParticles;
    ASSERT_EQ(balls.size(), 1);
    EXPECT_EQ(balls.slot(0).speed, (Point2D{3, 4})) << "kept, never used";
    f.runPasses(2);
    EXPECT_TRUE(showsBall(f, at, 3));

    // The first point: a jump; the next: steps toward it, a seventh of the distance a frame
    // at a speed factor of 1, until it snaps on.
    const Point2D first{kStart.x - 1000, kStart.y + 500};
    const Point2D next{kStart.x + 2500, kStart.y + 500};
    ASSERT_TRUE(f.sendAndSettle(ballMove("A", first)));
    EXPECT_EQ(balls.slot(0).pos, first);
    ASSERT_TRUE(f.sendAndSettle(ballMove("A", next)));
    float lastX = balls.slot(0).pos.x;
    int frames = 0;
    while (balls.slot(0).pos != next && frames < 200) {
        f.runPasses(1);
        ++frames;
        EXPECT_GE(balls.slot(0).pos.x, lastX);
        lastX = balls.slot(0).pos.x;
    }
    EXPECT_EQ(balls.slot(0).pos, next);
    EXPECT_GE(frames, 2) << "stepped, not jumped";
    f.runPasses(1);
    EXPECT_TRUE(showsBall(f, next, 3));

    // Remove, then a new ball takes the freed slot.
    ASSERT_TRUE(f.sendAndSettle(ballAdd("B", "5", at) + ballRemove("A")));
    f.runPasses(1);
    EXPECT_FALSE(showsBall(f, next, 3));
    EXPECT_TRUE(showsBall(f, at, 5));
    ASSERT_TRUE(f.sendAndSettle(ballAdd("C", "7", next)));
    EXPECT_EQ(balls.find("C"), 0);
    EXPECT_EQ(balls.size(), 2);
    f.runPasses(1);
    EXPECT_TRUE(showsBall(f, next, 7));
}

TEST(WorldOverTcp, BallIdsCountCaseAnEmptyIdIsOneAndColoursAreRounded) {
    WorldFixture f;
    const Point2D at{kStart.x + 1000, kStart.y};
    ASSERT_TRUE(f.sendAndSettle(ballAdd("a", "1", at) + ballAdd("A", "2", at) +
                                ballAdd("", "3.5", at) + ballAdd("x", "256", at) +
                                ballAdd("y", "-1", at) + ballAdd("z", "10", at)));
    NetParticlePool& balls = f.game().particles().netParticles;
    ASSERT_EQ(balls.size(), 4) << "colours 256 and -1 take no slot";
    EXPECT_EQ(balls.slot(2).colour, 4) << "3.5 rounds to the even 4";
    EXPECT_EQ(balls.slot(3).colour, 10);
    ASSERT_TRUE(f.sendAndSettle(ballMove("A", {100, 100}) + ballMove("", {200, 200})));
    EXPECT_EQ(balls.slot(0).pos, at);
    EXPECT_EQ(balls.slot(1).pos, (Point2D{100, 100}));
    EXPECT_EQ(balls.slot(2).pos, (Point2D{200, 200}));
}

TEST(WorldOverTcp, BallIdsOfMoreThan256CharactersAreDropped) {
    WorldFixture f;
    const Point2D at{kStart.x + 1000, kStart.y};
    const QByteArray longest(256, 'i');
    const QByteArray tooLong = longest + 'i';
    ASSERT_TRUE(f.sendAndSettle(ballAdd(longest, "1", at) + ballAdd(tooLong, "2", at)));
    NetParticlePool& balls = f.game().particles().netParticles;
    ASSERT_EQ(balls.size(), 1);
    EXPECT_EQ(balls.find(QString::fromLatin1(longest)), 0);
    ASSERT_TRUE(f.sendAndSettle(ballMove(tooLong, {100, 100}) + ballRemove(tooLong)));
    EXPECT_EQ(balls.slot(0).pos, at);
    EXPECT_EQ(balls.spawnedCount(), 1);
    ASSERT_TRUE(f.sendAndSettle(ballMove(longest, {200, 200})));
    EXPECT_EQ(balls.slot(0).pos, (Point2D{200, 200}));
}

TEST(WorldOverTcp, ANewLoginLeavesNoBallOfTheEarlierConnection) {
    WorldFixture f;
    const Point2D at{kStart.x + 1000, kStart.y};
    ASSERT_TRUE(f.sendAndSettle(ballAdd("A", "2", at) + ballAdd("B", "6", at) + ballMove("B", at)));
    f.server.closeClient();
    ASSERT_TRUE(f.passUntil([&] { return f.app.connectDialog()->isVisible(); }));
    f.login();
    NetParticlePool& balls = f.game().particles().netParticles;
    EXPECT_EQ(balls.spawnedCount(), 0);
    f.runPasses(1);
    EXPECT_FALSE(showsBall(f, at, 2));
    EXPECT_FALSE(showsBall(f, at, 6));
    // The new server's "B" takes slot 0 and its moves reach it.
    const Point2D there{kStart.x - 500, kStart.y};
    ASSERT_TRUE(f.sendAndSettle(ballAdd("B", "4", at) + ballMove("B", there)));
    EXPECT_EQ(balls.find("B"), 0);
    EXPECT_EQ(balls.slot(0).pos, there);
    f.runPasses(1);
    EXPECT_TRUE(showsBall(f, there, 4));
}

TEST(WorldOverTcp, BallsBeyondTheLastSlotAreDropped) {
    WorldFixture f;
    QByteArray burst;
    for (int i = 0; i <= NetParticlePool::kMaxSlots; ++i)
        burst += ballAdd(QByteArray::number(i), "1", {10, 10});
    ASSERT_TRUE(f.sendAndSettle(burst));
    NetParticlePool& balls = f.game().particles().netParticles;
    EXPECT_EQ(balls.size(), NetParticlePool::kMaxSlots);
    EXPECT_EQ(balls.find(QString::number(NetParticlePool::kMaxSlots)), std::nullopt);
    f.runPasses(2); // and a frame with every slot in use still paints
    ASSERT_TRUE(f.sendAndSettle(ballRemove("100") + ballAdd("last", "1", {10, 10})));
    EXPECT_EQ(balls.find("last"), 100);
}

// --- quarks ---

TEST(WorldOverTcp, QuarksSurroundThePlayerAtLoginAsStarsUntilTheMenuSwitchesThem) {
    WorldFixture f;
    const std::vector<Particle>& quarks = f.game().particles().quarks;
    ASSERT_EQ(quarks.size(), 150u);
    const int w = f.game().canvas().width();
    const int h = f.game().canvas().height();
    for (const Particle& q : quarks) {
        EXPECT_LE(std::abs(q.pos.x - kStart.x), static_cast<float>(w));
        EXPECT_LE(std::abs(q.pos.y - kStart.y), static_cast<float>(h));
    }
    // Stars (the default): grey, and standing still while the player stands.
    std::vector<Point2D> before;
    for (const Particle& q : quarks)
        before.push_back(q.pos);
    f.runPasses(3);
    int moved = 0;
    for (std::size_t i = 0; i < quarks.size(); ++i)
        moved += quarks[i].pos != before[i];
    EXPECT_EQ(moved, 0);
    // A grey star that the frame shows: some pixel of its disc is (g, g, g).
    auto showsOwnColour = [&](bool stars) {
        const QImage image = f.frameImage();
        int matches = 0;
        for (const Particle& q : quarks) {
            const Point2D s = f.game().worldToScreen(q.pos);
            const float pull = 0.05f * static_cast<float>(q.depth);
            const QPoint at(static_cast<int>((s.x + pull * (w / 2.0f - s.x)) / kTwipsPerPixel),
                            static_cast<int>((s.y + pull * (h / 2.0f - s.y)) / kTwipsPerPixel));
            if (!image.rect().contains(at))
                continue;
            const QColor c = image.pixelColor(at);
            const int g = 200 - 10 * q.depth;
            const int shade = 10 * q.depth;
            const QColor own(std::max(0, q.quarkColour.r - shade),
                             std::max(0, q.quarkColour.g - shade),
                             std::max(0, q.quarkColour.b - shade));
            matches += stars ? c == QColor(g, g, g) : c == own;
        }
        return matches;
    };
    EXPECT_GT(showsOwnColour(true), 50);
    f.window().menuAction(MenuMark::QuarkQuarks).trigger();
    f.runPasses(1);
    EXPECT_GT(showsOwnColour(false), 50) << "their own colours at the next frame";
    moved = 0;
    for (std::size_t i = 0; i < quarks.size(); ++i)
        moved += quarks[i].pos != before[i];
    EXPECT_GT(moved, 100) << "and they drift";
}

} // namespace
} // namespace kv::test
