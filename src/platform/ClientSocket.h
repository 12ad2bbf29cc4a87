#pragma once

#include "core/ports/SocketState.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kv {

// A TCP client with one connection at a time. Its events are delivered on the program's one
// thread. Every byte received is delivered before the closed event.
class ClientSocket {
public:
    virtual ~ClientSocket() = default;

    virtual int state() const = 0;
    virtual void setRemoteHost(const QString& host) = 0;
    virtual void setRemotePort(int port) = 0;
    // Starts connecting and returns at once; onConnected follows on success.
    virtual void connectToHost() = 0;
    virtual void close() = 0;
    virtual void send(const QByteArray& bytes) = 0;
    // Every byte that has arrived and not been read yet; empty when there is none.
    virtual QByteArray read() = 0;

    std::function<void()> onConnected;
    std::function<void(qint64 available)> onDataArrival;
    std::function<void()> onClosedByPeer;
};

} // namespace kv
