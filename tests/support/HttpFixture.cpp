#include "support/HttpFixture.h"

namespace kv::test {

HttpFixture::HttpFixture() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            client_ = s;
            const std::size_t index = requests_.size();
            requests_.emplace_back();
            connect(s, &QTcpSocket::readyRead, this, [this, s, index] {
                QByteArray& request = requests_[index];
                const bool whole = request.contains("\r\n\r\n");
                request.append(s->readAll());
                if (whole || !request.contains("\r\n\r\n") || reply.isEmpty())
                    return;
                s->write(reply);
                s->flush();
                if (closeAfterReply)
                    s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    server_.listen(QHostAddress::LocalHost, 0);
}

quint16 HttpFixture::refusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

bool HttpFixture::waitForRequests(int count) {
    return pumpUntil([this, count] {
        int whole = 0;
        for (const QByteArray& r : requests_)
            whole += r.contains("\r\n\r\n") ? 1 : 0;
        return whole >= count;
    });
}

void HttpFixture::send(const QByteArray& bytes) {
    if (!client_)
        return;
    client_->write(bytes);
    client_->flush();
}

bool HttpFixture::sendPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts,
                             const std::function<qint64()>& clientReceived) {
    return sendInPieces([this](const QByteArray& piece) { send(piece); }, bytes, cuts,
                        clientReceived);
}

void HttpFixture::closeClient() {
    if (!client_)
        return;
    client_->flush();
    client_->disconnectFromHost();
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
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace kv::test
