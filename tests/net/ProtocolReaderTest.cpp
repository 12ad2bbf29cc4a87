/*
 * Tests ProtocolReader. It takes raw bytes in chunks of any size through receiveData, rebuilds
 * them into framed messages and turns each known server message into a handler call. Each test
 * wraps a fresh reader around RecordingHandlers, a message box and a sound fake, feeds it bytes
 * built with frame(), and compares the recorded call texts with the expected ones. The tests cover
 * the framing rules (start, end and stray bytes, the size limit, dropping an open message) and how
 * fields are converted and range-checked. They also cover refusals the reader handles without the
 * handlers, handlers that throw, and data that arrives again while a handler is still waiting.
 */
#include "net/ProtocolReader.h"
#include "net/ProtocolWriter.h"
#include "support/Fakes.h"
#include "support/RecordingHandlers.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace kv::test {
namespace {

// The length is passed in explicitly, so high bytes and any zero byte inside the literal are kept
// instead of the text stopping at the first NUL.
QByteArray operator""_b(const char* s, std::size_t n) {
    return QByteArray(s, static_cast<qsizetype>(n));
}

// Every test builds its own fixture, so no reader state or recorded call carries over between
// cases. The three fakes are declared before reader, so they already exist when reader takes
// references to them.
struct ReaderFixture {
    RecordingHandlers handlers;
    RecordingMessageBox box;
    RecordingSound sound;
    ProtocolReader reader{handlers, box, sound};
    // Counts the onLoginDenied callbacks; the refusal test expects exactly one.
    int loginDenials = 0;
    ReaderFixture() {
        // The reader asks for this name when a login is accepted, and it appears as Zed inside the
        // receiveLoginAccepted call text.
        reader.playerName = [] { return QStringLiteral("Zed"); };
        reader.onLoginDenied = [this] { ++loginDenials; };
    }
};

// Three messages as a server would send them, and what the handlers must see.
const QByteArray kStream = frame(msgPlayerVertex, {"3", "1.5", "-2"}) +
                           frame(msgServerText, {"Welcome to the server"}) +
                           frame(msgPing, {"123456"});
// A call text is the handler name followed by its converted arguments, joined by spaces. So the
// field -2 arrives as a number and prints back with no decimal part.
const QStringList kStreamCalls = {"receiveVertex 3 1.5 -2",
                                  "receiveServerText Welcome to the server", "relayPing 123456"};

// Cuts the same stream at every position from 0 to the full size. This covers every boundary
// inside a type byte, inside a field and between messages.
TEST(ProtocolReader, DispatchesTheSameMessagesWhereverTheStreamIsCut) {
    for (qsizetype cut = 0; cut <= kStream.size(); ++cut) {
        ReaderFixture f;
        f.reader.receiveData(kStream.left(cut));
        // Taken before the second half arrives; it must be a prefix of the expected calls.
        const QStringList afterFirst = f.handlers.calls;
        f.reader.receiveData(kStream.mid(cut));
        EXPECT_EQ(f.handlers.calls, kStreamCalls) << "cut at " << cut;
        // Nothing is dispatched before its end byte has arrived.
        EXPECT_EQ(afterFirst, kStreamCalls.mid(0, afterFirst.size())) << cut;
    }
}

// The harshest split: each call delivers one byte, so the reader must keep a partial type or field
// across calls.
TEST(ProtocolReader, DispatchesEveryMessageOnceWhenEachByteArrivesAlone) {
    ReaderFixture f;
    for (char byte : kStream)
        f.reader.receiveData(QByteArrayView(&byte, 1));
    EXPECT_EQ(f.handlers.calls, kStreamCalls);
}

// Some of these cases hold worked numbers. 32768 is outside the 16-bit range but -32768 is inside
// it, and 2147483648 is just past the 32-bit range. 2.5 rounds to 2 and 3.5 to 4. "abc" reads as
// 0, " 1 2 " as 12 because the blanks are skipped, and the &H prefix makes 1F read as 31. The byte
// 0xE9 becomes the character U+00E9.
TEST(ProtocolReader, FramingEdgeCases) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList calls;
    } cases[] = {
        {"stray bytes and end bytes outside messages are dropped",
         "junk\x81\x82"_b + frame(msgPing, {"1"}) + "more\x81"_b + frame(msgPing, {"2"}),
         {"relayPing 1", "relayPing 2"}},
        {"a start byte inside an open message abandons it",
         "\x80\x84"
         "99"_b +
             frame(msgPing, {"5"}),
         {"relayPing 5"}},
        {"an empty message carries no type", "\x80\x81"_b + frame(msgPing, {"6"}), {"relayPing 6"}},
        {"unknown and client-side types are dropped",
         frame(139, {"1"}) + frame(msgLogin, {"a", "b"}) + frame(0x20, {}) + frame(msgPing, {"7"}),
         {"relayPing 7"}},
        {"a missing field fails only its message",
         frame(msgPlayerVertex, {"3", "1.5"}) + frame(msgPing, {"8"}),
         {"relayPing 8"}},
        {"a node out of the 16-bit range fails its message",
         frame(msgPlayerDisconnected, {"32768"}) + frame(msgPlayerDisconnected, {"-32768"}),
         {"receiveDisconnect -32768"}},
        {"a 32-bit value out of range fails its message",
         frame(msgLatencyReport, {"2147483648"}) + frame(msgLatencyReport, {"2147483647"}),
         {"relayLatencyReport 2147483647"}},
        {"more fields than read are ignored",
         frame(msgRespawn, {"4", "x", "y"}),
         {"receiveRespawn 4"}},
        {"halves go to the even neighbour and texts without a number read as 0",
         frame(msgAliveStatus, {"2.5", "3.5"}) + frame(msgRespawn, {"abc"}) +
             frame(msgRespawn, {" 1 2 "}) + frame(msgRespawn, {"&H1F"}),
         {"receiveAliveStatus 2 4", "receiveRespawn 0", "receiveRespawn 12", "receiveRespawn 31"}},
        {"a field is text one byte per character",
         frame(msgServerText, {"caf\xe9 \x7f"_b}),
         {QStringLiteral("receiveServerText caf\u00e9 \u007f")}},
    };
    // Each case runs on a new reader, so a failure in one case cannot affect the next.
    for (const Case& c : cases) {
        ReaderFixture f;
        f.reader.receiveData(c.bytes);
        EXPECT_EQ(f.handlers.calls, c.calls) << c.what;
        // Zero pending bytes means each case, even one whose message was abandoned or dropped,
        // ends with nothing half-built.
        EXPECT_EQ(f.reader.framer().pendingCount(), 0u) << c.what;
    }
}

// One stream with one of each server message, checking both the order of dispatch and how each
// field is converted.
TEST(ProtocolReader, ConvertsTheFieldsOfEveryServerMessage) {
    ReaderFixture f;
    const QByteArray stream =
        frame(msgPing, {"-5"}) + frame(msgPlayerVertex, {"1", "2.25", "3"}) +
        frame(msgLoginAccepted, {"4", "17", "50000", "49999.5"}) +
        frame(msgNewPlayer, {"2", "5", "Bob", "10", "20", "1", "3"}) +
        frame(msgNewPlayer, {"2", "5", "Bob", "10", "20", "2", "3"}) +
        frame(msgPlayerDisconnected, {"2"}) + frame(msgCapture, {"1", "2", "3.5", "4.5"}) +
        frame(msgRoundOver, {"Round over"}) + frame(msgServerChat, {"2", "hi there"}) +
        frame(msgLatencyReport, {"120"}) + frame(msgPlayerDirection, {"2", "-1.5", "0.5"}) +
        frame(msgFunds, {"2", "1234.5678"}) + frame(msgPurchaseAccepted, {"1", "2", "30.5"}) +
        frame(msgRespawn, {"2"}) + frame(msgPowerupOn, {"2", "4"}) +
        frame(msgAliveStatus, {"2", "0"}) + frame(msgSaleAccepted, {"3", "0", "99"}) +
        frame(msgPowerupOff, {"2", "4"}) + frame(msgServerText, {"Note"}) +
        frame(msgNetParticleAdd, {"p1", "10", "1", "2", "3", "4"}) +
        frame(msgNetParticleMove, {"p1", "5", "6"}) + frame(msgNetParticleRemove, {"p1"});
    f.reader.receiveData(stream);
    // The alive field reads 1 as alive and 2 as dead. receiveLoginAccepted puts the name from
    // playerName between the second field and the rest, and the fraction .5 in 49999.5 is kept.
    const QStringList expected = {
        "relayPing -5",
        "receiveVertex 1 2.25 3",
        "receiveLoginAccepted 4 17 Zed 50000 49999.5",
        "receiveNewPlayer 2 5 Bob 10 20 alive 3",
        "receiveNewPlayer 2 5 Bob 10 20 dead 3",
        "receiveDisconnect 2",
        "addKillerTail 1 2 3.5 4.5",
        "receiveRoundOver Round over",
        "receiveChat 2 hi there",
        "relayLatencyReport 120",
        "receiveDirection 2 -1.5 0.5",
        "receiveFunds 2 1234.5678",
        "confirmPurchase 1 2 30.5",
        "receiveRespawn 2",
        "receiveActivatePowerup 2 4",
        "receiveAliveStatus 2 0",
        "confirmSale 3 0 99",
        "receiveUnactivatePowerup 2 4",
        "receiveServerText Note",
        "addNetParticle p1 10 1 2 3 4",
        "moveNetParticle p1 5 6",
        "removeNetParticle p1",
    };
    EXPECT_EQ(f.handlers.calls, expected);
}

// A float field outside float's range does not fail the message. 1e39 becomes positive infinity
// and -1e300 becomes negative infinity.
TEST(ProtocolReader, ASingleBeyondItsRangeIsAnInfinityAndNeverFails) {
    // Records the position as the handler gets it (the call text shows an infinity as 0).
    struct PositionHandlers : RecordingHandlers {
        float x = 0.0f;
        float y = 0.0f;
        void receiveVertex(std::int16_t node, float vx, float vy) override {
            x = vx;
            y = vy;
            RecordingHandlers::receiveVertex(node, vx, vy);
        }
    } handlers;
    RecordingMessageBox box;
    RecordingSound sound;
    ProtocolReader reader(handlers, box, sound);
    reader.receiveData(frame(msgPlayerVertex, {"1", "1e39", "-1e300"}));
    // Exactly one call shows the message was dispatched rather than dropped as a conversion
    // failure.
    ASSERT_EQ(handlers.calls.size(), 1);
    EXPECT_EQ(handlers.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(handlers.y, -std::numeric_limits<float>::infinity());
}

// These refusals never reach the handlers. The reader itself shows message boxes, calls
// onLoginDenied, or talks to the shop through its callbacks.
TEST(ProtocolReader, TheDispatcherHandlesRefusalsItself) {
    ReaderFixture f;
    f.reader.receiveData(frame(msgLoginDenied, {"Server full"}) +
                         frame(msgRespawnDenied, {"whatever", "else"}) +
                         frame(msgPurchaseDenied, {"Too poor"}));
    // The login refusal puts a fixed prefix and a CRLF in front of the server's reason. The
    // respawn refusal ignores both of its fields and shows a fixed text.
    EXPECT_EQ(f.box.shown,
              (std::vector<QString>{QStringLiteral("Login denied: \r\nServer full"),
                                    QStringLiteral("Respawn request denied from server")}));
    EXPECT_EQ(f.loginDenials, 1);
    EXPECT_TRUE(f.sound.played.empty()); // no shop window: the refusal changes nothing

    QStringList status;
    // Once the shop reports itself visible, both the purchase and the sale refusals pass their
    // reason to showShopStatus, and each plays sound 2.
    f.reader.isShopVisible = [] { return true; };
    f.reader.showShopStatus = [&](const QString& t) { status.push_back(t); };
    f.reader.receiveData(frame(msgPurchaseDenied, {"Too poor"}) +
                         frame(msgSaleDenied, {"Nothing to sell"}));
    EXPECT_EQ(status, (QStringList{"Too poor", "Nothing to sell"}));
    EXPECT_EQ(f.sound.played, (std::vector<int>{2, 2}));
}

// The exception from the receiveRoundOver handler ends only that message; the ping that follows it
// in the same chunk is still dispatched.
TEST(ProtocolReader, AFailingHandlerEndsOnlyItsOwnMessage) {
    ReaderFixture f;
    f.handlers.onCall = [](const QString& call) {
        if (call.startsWith(QStringLiteral("receiveRoundOver")))
            throw std::runtime_error("handler failed");
    };
    f.reader.receiveData(frame(msgRoundOver, {"x"}) + frame(msgPing, {"1"}));
    EXPECT_EQ(f.handlers.calls, (QStringList{"receiveRoundOver x", "relayPing 1"}));
}

// A message box whose event loop delivers more data while it is open.
class ReenteringBox : public MessageBox {
public:
    ProtocolReader* reader = nullptr;
    QStringList* calls = nullptr;
    // Stays -1 until show runs. After that it holds the number of handler calls made during the
    // nested receiveData, which must be 0.
    qsizetype ranUnderneath = -1;
    void show(const QString&) override {
        const qsizetype before = calls->size();
        // Delivers more data from inside a dispatch. The reader must queue it for the pass already
        // running instead of dispatching it in this nested call.
        reader->receiveData(frame(msgPing, {"2"}) + frame(msgPing, {"3"}));
        ranUnderneath = calls->size() - before;
    }
};

TEST(ProtocolReader, DataArrivingWhileAHandlerWaitsIsDispatchedAfterItByTheRunningPass) {
    RecordingHandlers handlers;
    RecordingSound sound;
    ReenteringBox box;
    ProtocolReader reader(handlers, box, sound);
    box.reader = &reader;
    box.calls = &handlers.calls;
    // The respawn refusal, which has no fields, opens the box in the middle of this chunk. Ping 4
    // comes from this chunk, so it is dispatched before the nested pings 2 and 3.
    reader.receiveData(frame(msgPing, {"1"}) + frame(msgRespawnDenied, {}) + frame(msgPing, {"4"}));
    EXPECT_EQ(box.ranUnderneath, 0);
    EXPECT_EQ(handlers.calls,
              (QStringList{"relayPing 1", "relayPing 4", "relayPing 2", "relayPing 3"}));
}

// Opens a message and never closes it. Twenty chunks of 64 KiB go past kMaxMessageBytes, after
// which the framer no longer has an open message.
TEST(ProtocolReader, AMessageGrowingPastOneMebibyteWithoutItsEndIsDropped) {
    ReaderFixture f;
    const QByteArray chunk(64 * 1024, 'a');
    f.reader.receiveData("\x80\xa2"_b);
    for (int i = 0; i < 20; ++i) // 1.25 MiB
        f.reader.receiveData(chunk);
    EXPECT_FALSE(f.reader.framer().isMessageOpen());
    // After the drop these bytes are stray up to and including their end byte, so only ping 9 is
    // dispatched.
    f.reader.receiveData("tail of the oversized one\x81"_b + frame(msgPing, {"9"}));
    EXPECT_EQ(f.handlers.calls, QStringList{"relayPing 9"});

    // Just under the limit still goes through.
    ReaderFixture g;
    // A field of kMaxMessageBytes - 1 bytes after the type byte is still dispatched, exactly once.
    g.reader.receiveData("\x80\xa2"_b + QByteArray(MessageFramer::kMaxMessageBytes - 1, 'b') +
                         "\x81"_b);
    ASSERT_EQ(g.handlers.calls.size(), 1);
}

// dropOpenMessage throws away the half-built message. The later "age" and its end byte are then
// stray and cannot complete it.
TEST(ProtocolReader, DroppingTheOpenMessageKeepsItFromMergingWithLaterBytes) {
    ReaderFixture f;
    f.reader.receiveData("\x80\xa2half a mess"_b);
    f.reader.framer().dropOpenMessage();
    f.reader.receiveData("age\x81"_b + frame(msgPing, {"1"}));
    EXPECT_EQ(f.handlers.calls, QStringList{"relayPing 1"});
}

} // namespace
} // namespace kv::test
