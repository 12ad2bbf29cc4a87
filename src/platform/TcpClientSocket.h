#pragma once

#include "platform/ClientSocket.h"

#include <QObject>
#include <QTcpSocket>

namespace kv {

// A client socket over QTcpSocket. Received bytes are collected as they arrive and handed out
// by read(); when the peer closes, the last bytes are delivered before the closed event.
class TcpClientSocket : public QObject, public ClientSocket {
    Q_OBJECT
public:
    static constexpr qint64 kReadBufferBytes = 1 << 20;

    explicit TcpClientSocket(QObject* parent = nullptr);
    // Ends any connection without events: whoever listened may be gone already.
    ~TcpClientSocket() override;

    int state() const override;
    void setRemoteHost(const QString& host) override { host_ = host; }
    void setRemotePort(int port) override { port_ = port; }
    void connectToHost() override;
    void close() override;
    void send(const QByteArray& bytes) override;
    QByteArray read() override;
    // Bytes that have arrived and not been read yet.
    qint64 bytesWaiting() const { return socket_.bytesAvailable() + received_.size(); }

private:
    void collect();
    void deliverData();
    void handleDisconnected();

    QTcpSocket socket_;
    QString host_;
    int port_ = 0;
    QByteArray received_;
    bool failed_ = false;
    bool closing_ = false;
};

} // namespace kv
