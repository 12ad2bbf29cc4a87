#pragma once

#include "core/Services.h"

#include <QByteArray>

namespace kv {

class ClientSocket;

// Message framing bytes of the game protocol.
inline constexpr char kMsgStart = '\x80';
inline constexpr char kMsgEnd = '\x81';
inline constexpr char kFieldSeparator = '\x82';

// The wire bytes of one field: one byte per character (Latin-1). A character that has no
// Latin-1 byte, and the three framing bytes 0x80, 0x81 and 0x82 themselves, go out as '?', so
// no text typed by the user can end a field or a message early.
QByteArray fieldBytes(const QString& text);

// Frames one message: start byte, type, fields separated by 0x82, end byte.
QByteArray frameMessage(int msgType, const QStringList& fields);

// The one writer of the game connection: sends a framed message while the socket is connected
// and drops it silently otherwise.
class ProtocolWriter : public MessageSender {
public:
    explicit ProtocolWriter(ClientSocket& socket) : socket_(socket) {}
    void sendMessage(int msgType, const QStringList& fields) override;

private:
    ClientSocket& socket_;
};

} // namespace kv
