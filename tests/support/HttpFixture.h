#pragma once

#include "support/ScriptedServer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

namespace kv::test {

// A web server for tests: a real TCP server on 127.0.0.1 and a free port. It records the bytes
// of every connection and, once a request's empty line has arrived, answers with `reply` and
// closes the connection (unless told otherwise). The test can also answer by hand.
class HttpFixture : public QObject {
public:
    HttpFixture();

    quint16 port() const { return server_.serverPort(); }
    // A port on 127.0.0.1 on which nothing listens: connecting to it is refused.
    static quint16 refusingPort();

    // What every request is answered with; nothing is sent on its own while it is empty.
    QByteArray reply;
    // Whether the connection is closed after the reply.
    bool closeAfterReply = true;

    int connectionsAccepted() const { return static_cast<int>(requests_.size()); }
    // The bytes each connection sent, in order of connection.
    const std::vector<QByteArray>& requests() const { return requests_; }
    // Whether the newest connection has been closed (by either side).
    bool clientGone() const { return !client_ || client_->state() != QTcpSocket::ConnectedState; }
    // Waits until `count` connections have sent a whole request.
    bool waitForRequests(int count);

    // Sends to the newest connection at once, or in pieces as ScriptedServer::sendPieces does.
    void send(const QByteArray& bytes);
    bool sendPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts,
                    const std::function<qint64()>& clientReceived);
    void closeClient();

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    std::vector<QByteArray> requests_;
};

// A reply of status line, header lines, an empty line and `body`.
QByteArray httpReply(const QByteArray& body);
// The same body sent with chunked transfer encoding, cut into chunks of `chunkBytes`.
QByteArray chunkedHttpReply(const QByteArray& body, qsizetype chunkBytes);

} // namespace kv::test
