#pragma once

// The real program logged in over TCP to a scripted server on loopback, with its frame loop run
// pass by pass by the test.

#include "support/RunningApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kv::test {

constexpr std::int16_t kSelfNode = 9;
constexpr Point2D kStart{30000, 70000};

inline QByteArray num(double v) {
    return QByteArray::number(v, 'g', 10);
}

// Frames of server messages.
inline QByteArray newPlayer(int node, int colour, const QByteArray& name, Point2D at, int alive = 1,
                            int kills = 0) {
    return frame(msgNewPlayer,
                 {num(node), num(colour), name, num(at.x), num(at.y), num(alive), num(kills)});
}
inline QByteArray vertex(int node, Point2D at) {
    return frame(msgPlayerVertex, {num(node), num(at.x), num(at.y)});
}
inline QByteArray capture(int winner, int victim, Point2D at) {
    return frame(msgCapture, {num(winner), num(victim), num(at.x), num(at.y)});
}

// The real program up to its frame loop (as the start-up brings it up), connected from the
// dialog to a scripted server and logged in as "Zed", Green, node 9, at kStart. The test runs
// the frame loop pass by pass; each pass finds the clock a pass's length (10 ms) on.
struct WorldFixture : RunningApp {
    explicit WorldFixture(bool logIn = true) {
        if (logIn)
            login();
    }

    Game& game() { return app.game(); }
    Player& self() { return app.game().localPlayer(); }
    QString logLine(int i) { return game().log().chatLine(i).text; }
    // The purpose a log line was added with, told by its colour and size; any other white line
    // is a local notice.
    int purposeOf(int line) {
        const ChatLine& l = game().log().chatLine(line);
        for (int p = 0; p <= 4; ++p)
            if (game().fonts().getFontColor(p) == l.fontColor &&
                game().fonts().getFontSize(p) == l.fontSize)
                return p;
        return l.fontColor == ColourRGB{255, 255, 255} ? PurposeLocalNotice : -1;
    }

    // One frame-loop pass, with the clock moved on by `ms` (a pass's length) before it.
    void runPass(std::uint32_t ms = FrameLoop::kMinPassMs) {
        advanceClock(ms);
        app.frameLoop().runPass();
    }
    // Runs frame-loop passes until `condition` holds.
    bool passUntil(const std::function<bool()>& condition,
                   std::uint32_t msPerPass = FrameLoop::kMinPassMs) {
        return stepUntil(condition, [this, msPerPass] { runPass(msPerPass); });
    }
    void runPasses(int count) {
        for (int i = 0; i < count; ++i)
            runPass();
    }
    qint64 clientBytes() { return app.connection().reader().bytesReceived(); }
    // Sends the bytes and runs passes until the client has taken all of them in: every complete
    // message among them has then been handled.
    bool sendAndSettle(const QByteArray& bytes) {
        const qint64 target = clientBytes() + bytes.size();
        server.send(bytes);
        return passUntil([&] { return clientBytes() >= target; });
    }

    // Waits until everything the client has sent so far has reached the server: the server
    // pings and the client's reply comes after it all (TCP keeps the order); only events are
    // handled meanwhile, so the frame loop sends nothing more. (A number of passes proves
    // nothing on a slow machine.) The client answers pings once logged in.
    bool flushWithPing() {
        const std::size_t replies = sent(msgPingReply).size();
        server.send(frame(msgPing, {"1"}));
        return pumpUntil([&] { return sent(msgPingReply).size() > replies; });
    }
    // The same while the login is not yet accepted: the client sends a chat line.
    bool flushWithChat() {
        const std::size_t lines = sent(msgChat).size();
        app.chat().sendChat(QStringLiteral("flush"));
        return pumpUntil([&] { return sent(msgChat).size() > lines; });
    }

    // Connects from the dialog and waits for the login to reach the server.
    void connect() {
        connectFromDialog(server.port());
        EXPECT_TRUE(passUntil([&] { return !server.frames().empty(); }));
    }
    void login() {
        connect();
        server.send(frame(msgLoginAccepted, {"2", num(kSelfNode), num(kStart.x), num(kStart.y)}));
        EXPECT_TRUE(passUntil([&] { return self().isConnected(); }));
        EXPECT_EQ(self().getPos(), kStart);
    }

    // The fields of the frames the client sent of type `type`, up to the first of type `until`.
    std::vector<QList<QByteArray>> sent(int type, int until = -1) {
        std::vector<QList<QByteArray>> out;
        for (const QByteArray& f : server.frames()) {
            const int t = static_cast<unsigned char>(f[1]);
            if (t == until)
                break;
            if (t == type)
                out.push_back(f.mid(2, f.size() - 3).split('\x82'));
        }
        return out;
    }

    // The canvas as last painted, and the pixel showing world point `world`.
    QImage frameImage() { return window().canvas().surface().visibleImage(); }
    QPoint pixelOf(Point2D world) {
        const Point2D s = game().worldToScreen(world);
        return {static_cast<int>(s.x) / kTwipsPerPixel, static_cast<int>(s.y) / kTwipsPerPixel};
    }
};

} // namespace kv::test
