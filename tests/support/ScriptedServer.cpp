/*
 * Implements the test server and its helpers. stepUntil and pumpUntil poll a condition between
 * steps, either custom steps or event-loop batches. frame and splitFrames build protocol frames
 * and cut them back out of a stream. The server keeps one current client; that client's bytes are
 * added to received_ and then handed to bytesArrived for subclasses.
 */
#include "support/ScriptedServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace kv::test {

bool stepUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the timeout, so a condition that already holds returns true
    // at once. The last step may run past the timeout by one step's length.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        step();
    }
    return true;
}

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    return stepUntil(
        condition, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }, timeoutMs);
}

QByteArray frame(int type, std::initializer_list<QByteArray> fields) {
    QByteArray out;
    out.append('\x80');
    out.append(static_cast<char>(type));
    bool first = true;
    for (const QByteArray& f : fields) {
        // A separator goes before every field except the first. For example, frame(5, {"a", "b"})
        // gives 80 05 'a' 82 'b' 81, and the default single empty field gives just 80 type 81.
        if (!first)
            out.append('\x82');
        out.append(f);
        first = false;
    }
    out.append('\x81');
    return out;
}

std::vector<QByteArray> splitFrames(const QByteArray& stream) {
    std::vector<QByteArray> out;
    qsizetype start = -1;
    for (qsizetype i = 0; i < stream.size(); ++i) {
        // A new 0x80 restarts the frame, so an opened frame with no closing 0x81 before it is
        // dropped. A 0x81 outside any frame is ignored.
        if (stream[i] == '\x80')
            start = i;
        else if (stream[i] == '\x81' && start >= 0) {
            out.push_back(stream.mid(start, i - start + 1));
            start = -1;
        }
    }
    return out;
}

ScriptedServer::ScriptedServer(bool dialogPort) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            // A newer connection replaces the current one: the old socket is deleted later and
            // received_ starts over. The readyRead lambda ignores any socket that is no longer
            // current, so only the newest client's bytes are recorded.
            if (client_)
                client_->deleteLater();
            client_ = s;
            received_.clear();
            ++accepted_;
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                if (s != client_)
                    return;
                const QByteArray bytes = s->readAll();
                received_.append(bytes);
                bytesArrived(*s, bytes);
            });
        }
    });
    if (dialogPort) {
        // Free ports are tried from a place that differs between processes.
        const quint16 first =
            static_cast<quint16>(20000 + QCoreApplication::applicationPid() % 10000);
        for (int i = 0; i < 2000 && !server_.isListening(); ++i)
            server_.listen(QHostAddress::LocalHost,
                           static_cast<quint16>(20000 + (first - 20000 + i * 7) % 12000));
    }
    // If no dialog port could be bound, or none was asked for, port 0 lets the system choose a
    // free port.
    if (!server_.isListening())
        server_.listen(QHostAddress::LocalHost, 0);
}

void ScriptedServer::send(const QByteArray& bytes) {
    if (!client_)
        return;
    client_->write(bytes);
    client_->flush();
}

bool ScriptedServer::sendPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts,
                                const std::function<qint64()>& clientReceived) {
    qsizetype from = 0;
    std::vector<qsizetype> ends = cuts;
    ends.push_back(bytes.size());
    for (const qsizetype to : ends) {
        if (to <= from)
            continue;
        // The target is taken before sending, so the wait is for exactly this piece's growth. Cuts
        // at or below the previous offset are skipped: 10 bytes with cuts {4, 4} are sent as 4
        // bytes and then 6.
        const qint64 target = clientReceived() + (to - from);
        send(bytes.mid(from, to - from));
        if (!pumpUntil([&] { return clientReceived() >= target; }))
            return false;
        from = to;
    }
    return true;
}

void ScriptedServer::closeClient() {
    if (!client_)
        return;
    // Pending writes are pushed out first. disconnectFromHost then closes the socket once any
    // remaining bytes have been written.
    client_->flush();
    client_->disconnectFromHost();
}

} // namespace kv::test
