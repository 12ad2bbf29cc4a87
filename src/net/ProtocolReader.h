#pragma once

#include "net/Protocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>

namespace kv {

class MessageBox;
class ServerHandlers;
class SoundPlayer;

// Cuts the received byte stream into messages. A message opens with 0x80 and ends with 0x81;
// bytes outside a message are dropped, and a start byte inside an open message abandons it.
// Complete messages wait in arrival order, each as its type byte and fields without the
// framing bytes.
class MessageFramer {
public:
    // A message that grows past this without its end byte is dropped whole.
    static constexpr qsizetype kMaxMessageBytes = 1 << 20;

    void receive(QByteArrayView data);
    bool hasMessage() const { return !complete_.empty(); }
    QByteArray takeMessage();
    std::size_t pendingCount() const { return complete_.size(); }
    bool isMessageOpen() const { return open_; }
    // Forgets an open message, so that the next bytes start afresh (a new connection).
    void dropOpenMessage();

private:
    std::deque<QByteArray> complete_;
    QByteArray partial_;
    bool open_ = false;
};

// The receive path of the game connection: frames the arriving bytes and dispatches every
// complete message, in arrival order, to the handlers with its fields converted. A message
// whose handling fails (a missing field, a number out of range, a handler that throws) is
// abandoned at that step and the next one handled.
class ProtocolReader {
public:
    ProtocolReader(ServerHandlers& handlers, MessageBox& messageBox, SoundPlayer& sound);

    // Takes one arrival of bytes, then dispatches what is complete. While a handler waits (in a
    // message box whose event loop delivers more data), a further arrival is only framed: the
    // running pass dispatches it once the handler returns.
    void receiveData(QByteArrayView data);
    // Dispatches one message given as its type byte and fields (no framing bytes).
    void dispatch(QByteArrayView message);

    MessageFramer& framer() { return framer_; }
    // Bytes received since the start (for diagnostics and tests).
    qint64 bytesReceived() const { return bytesReceived_; }

    // The player name given at connect time, handed to the login acceptance.
    std::function<QString()> playerName;
    // Called after a refused login has been shown: closes the connection.
    std::function<void()> onLoginDenied;
    // The shop window: whether it is visible, and its status line. No shop: never visible.
    std::function<bool()> isShopVisible;
    std::function<void(const QString&)> showShopStatus;

private:
    // Dispatches every complete pending message, unless a pass is already running.
    void processMessages();
    void dispatchChecked(QByteArrayView message);
    void shopRefusal(const QString& text);

    ServerHandlers& handlers_;
    MessageBox& messageBox_;
    SoundPlayer& sound_;
    MessageFramer framer_;
    bool dispatching_ = false;
    qint64 bytesReceived_ = 0;
};

} // namespace kv
