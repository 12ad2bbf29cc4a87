/*
 * Tests the TCP client socket against a scripted server on loopback. One test destroys a connected
 * socket and checks that the server loses its client while neither the closed-by-peer handler nor
 * the data-arrival handler is ever called. The other test sends more bytes while the data-arrival
 * handler is still running, and checks that these bytes reach a second call of the handler.
 */
#include "platform/TcpClientSocket.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {
namespace {

TEST(TcpClientSocket, EndsAConnectionWithoutEventsWhenDestroyed) {
    ScriptedServer server;
    auto socket = std::make_unique<TcpClientSocket>();
    int events = 0;
    socket->onClosedByPeer = [&] { ++events; };
    socket->onDataArrival = [&](qint64) { ++events; };
    socket->setRemoteHost(QStringLiteral("127.0.0.1"));
    socket->setRemotePort(server.port());
    socket->connectToHost();
    ASSERT_TRUE(pumpUntil([&] { return socket->state() == SockConnected; }));
    // Destroying the socket has to end the connection by itself. The counter still has to read
    // zero afterwards, so no handler may fire during or after destruction.
    socket.reset();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(pumpUntil([&] { return !server.hasClient(); }));
}

TEST(TcpClientSocket, DeliversDataThatArrivedWhileItsHandlerRan) {
    ScriptedServer server;
    TcpClientSocket socket;
    QByteArray got;
    int arrivals = 0;
    socket.onDataArrival = [&](qint64) {
        ++arrivals;
        got += socket.read();
        if (arrivals == 1) {
            // The handler waits (as in a message box) while more data comes in.
            server.send("second");
            // The handler pumps events itself, so "second" arrives while the handler is still
            // running. These bytes are not read here; the test expects a second call to read them.
            ASSERT_TRUE(pumpUntil([&] { return socket.bytesWaiting() >= 6; }));
        }
    };
    socket.setRemoteHost(QStringLiteral("127.0.0.1"));
    socket.setRemotePort(server.port());
    socket.connectToHost();
    ASSERT_TRUE(server.waitForClient());
    server.send("first");
    ASSERT_TRUE(pumpUntil([&] { return got == "firstsecond"; }));
    EXPECT_EQ(arrivals, 2);
}

} // namespace
} // namespace kv::test
