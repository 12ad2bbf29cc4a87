#pragma once

#include "support/ScriptedServer.h"

#include <QByteArray>

#include <vector>

namespace kv::test {

// A web server for tests on the scripted server: a real TCP server on 127.0.0.1 and a free
// port that records the bytes of every connection and, once a request's empty line has
// arrived, answers with `reply` and closes the connection (unless told otherwise). The test can
// also answer by hand with send(), sendPieces() and closeClient().
class HttpFixture : public ScriptedServer {
public:
    // A port on 127.0.0.1 on which nothing listens: connecting to it is refused.
    static quint16 refusingPort();

    // What every request is answered with; nothing is sent on its own while it is empty.
    QByteArray reply;
    // Whether the connection is closed after the reply.
    bool closeAfterReply = true;

    // The bytes each connection sent, in order of connection.
    const std::vector<QByteArray>& requests() const { return requests_; }
    // Whether the newest connection has been closed (by either side).
    bool clientGone() const { return connectionsAccepted() > 0 && !hasClient(); }
    // Waits until `count` connections have sent a whole request.
    bool waitForRequests(int count);

protected:
    void bytesArrived(QTcpSocket& client, const QByteArray& bytes) override;

private:
    std::vector<QByteArray> requests_;
};

// A reply of status line, header lines, an empty line and `body`.
QByteArray httpReply(const QByteArray& body);
// The same body sent with chunked transfer encoding, cut into chunks of `chunkBytes`.
QByteArray chunkedHttpReply(const QByteArray& body, qsizetype chunkBytes);

} // namespace kv::test
