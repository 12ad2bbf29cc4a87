/*
 * Turns outgoing game actions into framed wire messages. Each send call builds its field texts,
 * and sendMessage frames them through frameMessage. fieldBytes writes each field as one byte per
 * character, so no field can carry a framing byte.
 */
#include "net/ProtocolWriter.h"

#include "core/NumberText.h"
#include "platform/ClientSocket.h"

#include <QStringList>

namespace kv {

QByteArray fieldBytes(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // 0x80 starts a message, 0x81 ends one and 0x82 separates fields. A character above 0xFF
        // also becomes '?'; since each UTF-16 unit is handled on its own, a character outside the
        // basic plane gives two. The output is therefore always exactly text.size() bytes.
        const bool framing = u >= 0x80 && u <= 0x82;
        *o++ = (u > 0xFF || framing) ? '?' : static_cast<char>(u);
    }
    return out;
}

QByteArray frameMessage(int msgType, const QStringList& fields) {
    QByteArray out;
    out.append(kMsgStart);
    // Only the low byte of msgType goes out.
    out.append(static_cast<char>(msgType));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(kFieldSeparator);
        out.append(fieldBytes(fields[i]));
    }
    out.append(kMsgEnd);
    return out;
}

void ProtocolWriter::sendPosition(Point2D pos) {
    sendMessage(msgVertex, {formatSingle(pos.x), formatSingle(pos.y)});
}

void ProtocolWriter::sendPingReply(float secondsSinceMidnight) {
    sendMessage(msgPingReply, {formatSingle(secondsSinceMidnight)});
}

void ProtocolWriter::sendChat(int target, const QString& text) {
    sendMessage(msgChat, {QString::number(target), text});
}

void ProtocolWriter::sendBuy(int item) {
    sendMessage(msgBuyItem, {QString::number(item)});
}

void ProtocolWriter::sendSell(int item) {
    sendMessage(msgSellItem, {QString::number(item)});
}

void ProtocolWriter::sendUseItem(int item) {
    sendMessage(msgActivatePowerup, {QString::number(item)});
}

void ProtocolWriter::sendSpawn() {
    // A single empty field adds no bytes, so this message goes out as start, type, end.
    sendMessage(msgSpawnRequest, {QString()});
}

void ProtocolWriter::sendLogin(const QString& name, const QString& password, int colour,
                               const QString& version) {
    sendMessage(msgLogin, {name, password, QString::number(colour), version});
}

void ProtocolWriter::sendMessage(int msgType, const QStringList& fields) {
    if (socket_.state() != SockConnected)
        return;
    socket_.send(frameMessage(msgType, fields));
}

} // namespace kv
