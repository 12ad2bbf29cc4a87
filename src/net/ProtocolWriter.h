#pragma once

#include "core/ports/GameSender.h"
#include "net/Protocol.h"

#include <QByteArray>

namespace kv {

class ClientSocket;

// The wire bytes of one field: one byte per character (Latin-1). A character that has no
// Latin-1 byte, and the three framing bytes 0x80, 0x81 and 0x82 themselves, go out as '?', so
// no text typed by the user can end a field or a message early.
QByteArray fieldBytes(const QString& text);

// Frames one message: start byte, type, fields separated by 0x82, end byte.
QByteArray frameMessage(int msgType, const QStringList& fields);

// The one writer of the game connection: one send call per outgoing message, each writing that
// message's fields in order. A message goes out framed while the socket is connected and is
// dropped silently otherwise.
class ProtocolWriter : public GameSender {
public:
    explicit ProtocolWriter(ClientSocket& socket) : socket_(socket) {}

    // msgVertex: x, y.
    void sendPosition(Point2D pos) override;
    // msgPingReply: seconds since midnight.
    void sendPingReply(float secondsSinceMidnight) override;
    // msgChat: target node, text.
    void sendChat(int target, const QString& text) override;
    // msgBuyItem, msgSellItem, msgActivatePowerup: the item number.
    void sendBuy(int item) override;
    void sendSell(int item) override;
    void sendUseItem(int item) override;
    // msgSpawnRequest: one empty field.
    void sendSpawn() override;
    // msgLogin: name, server password, preferred colour, program version.
    void sendLogin(const QString& name, const QString& password, int colour,
                   const QString& version);

    // Frames and sends one message of any type (the calls above go through here).
    void sendMessage(int msgType, const QStringList& fields);

private:
    ClientSocket& socket_;
};

} // namespace kv
