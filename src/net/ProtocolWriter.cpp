#include "net/ProtocolWriter.h"

#include "platform/ClientSocket.h"

#include <QStringList>

namespace kv {

QByteArray frameMessage(int msgType, const QStringList& fields) {
    QByteArray out;
    out.append(kMsgStart);
    out.append(static_cast<char>(msgType));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(kFieldSeparator);
        out.append(fields[i].toLatin1());
    }
    out.append(kMsgEnd);
    return out;
}

void ProtocolWriter::sendMessage(int msgType, const QStringList& fields) {
    if (socket_.state() != SockConnected)
        return;
    socket_.send(frameMessage(msgType, fields));
}

} // namespace kv
