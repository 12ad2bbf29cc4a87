#include "platform/TcpClientSocket.h"

namespace kv {

TcpClientSocket::TcpClientSocket(QObject* parent) : QObject(parent) {
    // A bounded buffer: while the program does not read (a handler waits in a message box),
    // a peer that keeps sending is held back by TCP instead of filling memory.
    socket_.setReadBufferSize(kReadBufferBytes);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (onConnected)
            onConnected();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &TcpClientSocket::deliverData);
    connect(&socket_, &QTcpSocket::disconnected, this, &TcpClientSocket::handleDisconnected);
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The peer closing is a normal end, reported by the disconnected signal.
        if (e != QAbstractSocket::RemoteHostClosedError)
            failed_ = true;
    });
}

TcpClientSocket::~TcpClientSocket() {
    QObject::disconnect(&socket_, nullptr, this, nullptr);
    onConnected = nullptr;
    onDataArrival = nullptr;
    onClosedByPeer = nullptr;
    socket_.abort();
}

int TcpClientSocket::state() const {
    switch (socket_.state()) {
    case QAbstractSocket::UnconnectedState:
        return failed_ ? SockError : SockClosed;
    case QAbstractSocket::HostLookupState:
        return SockResolvingHost;
    case QAbstractSocket::ConnectingState:
        return SockConnecting;
    case QAbstractSocket::ConnectedState:
        return failed_ ? SockError : SockConnected;
    case QAbstractSocket::BoundState:
        return SockOpen;
    case QAbstractSocket::ListeningState:
        return SockListening;
    case QAbstractSocket::ClosingState:
        return SockClosing;
    }
    return SockError;
}

void TcpClientSocket::connectToHost() {
    failed_ = false;
    received_.clear();
    socket_.connectToHost(host_, static_cast<quint16>(port_));
}

void TcpClientSocket::close() {
    closing_ = true;
    socket_.abort();
    closing_ = false;
    failed_ = false;
    received_.clear();
}

void TcpClientSocket::send(const QByteArray& bytes) {
    socket_.write(bytes);
}

QByteArray TcpClientSocket::read() {
    collect();
    QByteArray out;
    out.swap(received_);
    return out;
}

void TcpClientSocket::deliverData() {
    collect();
    if (received_.isEmpty() || !onDataArrival)
        return;
    onDataArrival(received_.size());
    // Qt does not signal data that arrives while a handler of that signal runs (one that waits
    // in a message box, say): it would wait unseen for the next arrival. So it is delivered now.
    while (socket_.bytesAvailable() > 0 && onDataArrival) {
        collect();
        onDataArrival(received_.size());
    }
}

void TcpClientSocket::collect() {
    if (socket_.bytesAvailable() > 0)
        received_.append(socket_.readAll());
}

void TcpClientSocket::handleDisconnected() {
    if (closing_)
        return; // closed by us: no event
    collect();
    if (!received_.isEmpty() && onDataArrival)
        onDataArrival(received_.size());
    if (onClosedByPeer)
        onClosedByPeer();
}

} // namespace kv
