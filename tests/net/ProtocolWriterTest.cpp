/*
 * Tests frameMessage, fieldBytes and ProtocolWriter's send methods against exact wire bytes. A
 * message is 0x80, a type byte, the fields joined by 0x82, and then 0x81. Each character of a
 * field becomes one byte, and a character that would clash with those bytes or does not fit in one
 * byte becomes '?'. ProtocolWriter writes through a FakeSocket, and the tests set its state and
 * read the bytes it captured.
 */
#include "net/ProtocolWriter.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv::test {
namespace {

// The length is explicit, so the high bytes in the literal are all kept.
QByteArray bytes(const char* s, std::size_t n) {
    return QByteArray(s, static_cast<qsizetype>(n));
}

TEST(ProtocolWriter, FramesFieldsBetweenStartAndEndBytes) {
    // A single null field adds no bytes and no separator, leaving only the start byte, the type
    // byte and the end byte.
    EXPECT_EQ(frameMessage(msgSpawnRequest, {QString()}), bytes("\x80\x98\x81", 3));
    EXPECT_EQ(frameMessage(msgVertex, {"1.5", "-2"}), bytes("\x80\x83"
                                                            "1.5\x82-2\x81",
                                                            9));
    // An empty last field still gets a separator in front of it: -1, then 0x82, then the end byte.
    EXPECT_EQ(frameMessage(msgChat, {"-1", ""}), bytes("\x80\x90-1\x82\x81", 6));
}

// Characters U+0080 to U+0082 would be read as framing, and characters above U+00FF do not fit in
// a byte, so both become '?'. A character outside the 16-bit range becomes two '?', one for each
// half of its surrogate pair.
TEST(ProtocolWriter, NeverPutsAFramingByteInsideAField) {
    const struct {
        QString typed;
        QByteArray wire;
    } cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral("caf\u00e9"), "caf\xe9"},
        {QString::fromUtf16(u"a\u0080b\u0081c\u0082d"), "a?b?c?d"},
        {QStringLiteral("\u20ac5 \u6f22"), "?5 ?"},
        {QString::fromUtf16(u"\U0001F600"), "??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldBytes(c.typed), c.wire) << c.typed.toStdString();

    const QByteArray framed = frameMessage(
        msgLogin, {QString::fromUtf16(u"x\u0081\u0080y"), QString::fromUtf16(u"\u0082")});
    EXPECT_EQ(framed, bytes("\x80\x87x??y\x82?\x81", 9));
}

TEST(ProtocolWriter, SendsOnlyWhileTheSocketIsConnected) {
    FakeSocket socket;
    ProtocolWriter writer(socket);
    // Tries every state from SockClosed to SockError. Only SockConnected lets bytes through; every
    // other state sends nothing and raises no error.
    for (int state = SockClosed; state <= SockError; ++state) {
        socket.currentState = state;
        socket.sentBytes.clear();
        writer.sendMessage(msgSpawnRequest, {QString()});
        EXPECT_EQ(socket.sentBytes.isEmpty(), state != SockConnected) << state;
    }
}

// Numbers are printed in their shortest form, such as 12.5, -300 and 45296.25. sendLogin writes
// the name, the password, the number and the version string in that order.
TEST(ProtocolWriter, EachSendCallWritesItsMessage) {
    FakeSocket socket;
    socket.currentState = SockConnected;
    ProtocolWriter writer(socket);
    const struct {
        std::function<void()> send;
        QByteArray wire;
    } cases[] = {
        {[&] {
             writer.sendPosition({12.5f, -300.0f});
         },
         "\x80\x83"
         "12.5\x82-300\x81"},
        {[&] { writer.sendPingReply(45296.25f); }, "\x80\x85"
                                                   "45296.25\x81"},
        {[&] { writer.sendChat(-1, QStringLiteral("hi all")); }, "\x80\x90-1\x82hi all\x81"},
        {[&] { writer.sendBuy(5); }, "\x80\x95"
                                     "5\x81"},
        {[&] { writer.sendSell(0); }, "\x80\x9e"
                                      "0\x81"},
        {[&] { writer.sendUseItem(2); }, "\x80\x9b"
                                         "2\x81"},
        {[&] { writer.sendSpawn(); }, bytes("\x80\x98\x81", 3)},
        {[&] { writer.sendLogin(QStringLiteral("Ann"), QStringLiteral("pw"), 3, "1.2.1"); },
         "\x80\x87"
         "Ann\x82pw\x82"
         "3\x82"
         "1.2.1\x81"},
    };
    for (const auto& c : cases) {
        socket.sentBytes.clear();
        c.send();
        // The hex dump of the expected bytes shows which case failed.
        EXPECT_EQ(socket.sentBytes, c.wire) << c.wire.toHex().toStdString();
    }
}

} // namespace
} // namespace kv::test
