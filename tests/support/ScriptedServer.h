#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <initializer_list>
#include <vector>

namespace kv::test {

// Runs `step` until `condition` holds or `timeoutMs` has passed; returns whether it holds. The
// timeout only stops a test that would otherwise hang; it is not a measurement.
bool stepUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               int timeoutMs = 15000);

// Runs the Qt event loop until `condition` holds or `timeoutMs` has passed; returns whether
// it holds.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 15000);

// One protocol frame: 0x80, the type, the fields separated by 0x82, 0x81.
QByteArray frame(int type, std::initializer_list<QByteArray> fields = {QByteArray()});

// Splits a byte stream into its frames (0x80 ... 0x81, framing bytes included).
std::vector<QByteArray> splitFrames(const QByteArray& stream);

// A game server for tests: a real TCP server on 127.0.0.1 and a free port that takes one
// client at a time, records every byte the client sends and sends what the test scripts.
class ScriptedServer : public QObject {
public:
    // Listens on a free port the system chooses; with `dialogPort`, on a free port below
    // 32767, the highest the connect dialog accepts.
    explicit ScriptedServer(bool dialogPort = false);

    quint16 port() const { return server_.serverPort(); }
    bool hasClient() const { return client_ && client_->state() == QTcpSocket::ConnectedState; }
    int connectionsAccepted() const { return accepted_; }
    bool waitForClient() {
        return pumpUntil([this] { return hasClient(); });
    }

    // Everything the current client sent, and its complete frames.
    const QByteArray& received() const { return received_; }
    std::vector<QByteArray> frames() const { return splitFrames(received_); }
    bool waitForFrames(std::size_t count) {
        return pumpUntil([this, count] { return frames().size() >= count; });
    }

    // Sends bytes to the client at once.
    void send(const QByteArray& bytes);
    // Sends the bytes in pieces cut at `cuts` (ascending offsets); after each piece waits until
    // `clientReceived()` (bytes the client has taken in) has grown by that piece, so that every
    // piece arrives on its own.
    bool sendPieces(const QByteArray& bytes, const std::vector<qsizetype>& cuts,
                    const std::function<qint64()>& clientReceived);
    // Closes the connection from the server's side.
    void closeClient();

protected:
    // Called after the current client's bytes `bytes` have been added to received().
    virtual void bytesArrived(QTcpSocket& client, const QByteArray& bytes) {
        (void)client;
        (void)bytes;
    }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QByteArray received_;
    int accepted_ = 0;
};

} // namespace kv::test
