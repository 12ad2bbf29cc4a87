/*
 * Keeps one request buffer for each accepted connection, appends incoming bytes to the newest
 * buffer, and sends the canned reply once that buffer first holds the blank line that ends the
 * headers. Also builds plain and chunked replies and finds a port that refuses connections.
 */
#include "support/HttpFixture.h"

namespace kv::test {

namespace {
bool isWholeRequest(const QByteArray& request) {
    return request.contains("\r\n\r\n");
}
} // namespace

void HttpFixture::bytesArrived(QTcpSocket& client, const QByteArray& bytes) {
    // The vector grows to one entry per accepted connection, so bytes always land in the slot of
    // the newest connection. For example, after the third accept they go to index 2.
    requests_.resize(static_cast<std::size_t>(connectionsAccepted()));
    QByteArray& request = requests_.back();
    // The state is checked before appending, so each request gets at most one reply: bytes after
    // the blank line, such as a body, do not set off another reply.
    const bool wasWhole = isWholeRequest(request);
    request.append(bytes);
    if (wasWhole || !isWholeRequest(request) || reply.isEmpty())
        return;
    client.write(reply);
    client.flush();
    if (closeAfterReply)
        client.disconnectFromHost();
}

quint16 HttpFixture::refusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The system picks a free port here, and closing the listener leaves nothing on that port.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

bool HttpFixture::waitForRequests(int count) {
    return pumpUntil([this, count] {
        return std::count_if(requests_.begin(), requests_.end(), isWholeRequest) >= count;
    });
}

QByteArray httpReply(const QByteArray& body) {
    return QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: ") +
           QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n") + body;
}

QByteArray chunkedHttpReply(const QByteArray& body, qsizetype chunkBytes) {
    QByteArray out = QByteArrayLiteral(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n");
    for (qsizetype at = 0; at < body.size(); at += chunkBytes) {
        const QByteArray piece = body.mid(at, chunkBytes);
        // Chunk sizes are written in hex. For example, a 20-byte body with chunkBytes 8 gives
        // chunks of 8, 8 and 4 bytes, then the final zero-length chunk.
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace kv::test
