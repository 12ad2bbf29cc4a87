/*
 * Runs a one-time version check over a client socket. startUpdateCheck connects, the connected
 * callback sends an HTTP/1.0 GET for the version file, and arrivals collect the reply up to
 * kMaxReplyBytes. When the server closes the connection, the reply goes to checkVersionReply. A
 * reply that grows too long sets dropped_, after which later arrivals and the close are ignored.
 * The message box appears only when a version is found that differs from versionText.
 */
#include "finder/UpdateCheck.h"

#include "core/Version.h"
#include "platform/ClientSocket.h"
#include "platform/MessageBox.h"

namespace kv {

// Example: "x kvntver: 1.2a.3\r\nrest" gives "1.2.3". The space and the letter are skipped, and
// reading stops at the carriage return.
std::optional<QString> versionFromReply(QByteArrayView reply) {
    static const QByteArray marker = QByteArrayLiteral("kvntver:");
    const qsizetype at = reply.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QString version;
    for (qsizetype pos = at + marker.size(); pos < reply.size(); ++pos) {
        const char c = reply[pos];
        if (c == '\r' || c == '\n')
            break;
        if (c == '.' || (c >= '0' && c <= '9'))
            version.append(QLatin1Char(c));
    }
    return version;
}

UpdateCheck::UpdateCheck(ClientSocket& socket, MessageBox& messageBox, WebServer web)
    : socket_(socket), messageBox_(messageBox), web_(std::move(web)) {
    socket_.onConnected = [this] { socketConnected(); };
    socket_.onDataArrival = [this](qint64) { socketDataArrival(); };
    socket_.onClosedByPeer = [this] { socketClosed(); };
}

// The GET line names the server in an absolute address, and no Host line is sent.
QByteArray UpdateCheck::request(const WebServer& web) {
    return QByteArrayLiteral("GET http://") + web.hostAndPort().toUtf8() +
           QByteArrayLiteral("/games/korvanth/ver.txt HTTP/1.0\r\n\r\n");
}

void UpdateCheck::startUpdateCheck() {
    // started_ is set before anything else, so a second call, even during the first connection,
    // returns here.
    if (started_)
        return;
    started_ = true;
    if (socket_.state() != SockClosed)
        socket_.close();
    socket_.setRemoteHost(web_.host);
    socket_.setRemotePort(web_.port);
    socket_.connectToHost();
}

void UpdateCheck::socketConnected() {
    // The reply is cleared on connect so that only this connection's bytes count.
    reply_.clear();
    socket_.send(request(web_));
}

void UpdateCheck::socketDataArrival() {
    if (dropped_)
        return;
    reply_.append(socket_.read());
    if (reply_.size() > kMaxReplyBytes) {
        // No version file is this long: the reply is dropped and the check ends.
        dropped_ = true;
        reply_.clear();
        socket_.close();
    }
}

void UpdateCheck::socketClosed() {
    if (dropped_)
        return;
    // std::exchange empties reply_ before the check, so reply() reads empty afterwards.
    const QByteArray reply = std::exchange(reply_, QByteArray());
    checkVersionReply(reply);
    if (socket_.state() != SockClosed)
        socket_.close();
}

void UpdateCheck::checkVersionReply(QByteArrayView reply) {
    const std::optional<QString> version = versionFromReply(reply);
    if (!version || *version == versionText())
        return;
    messageBox_.show(QStringLiteral("The version ") + *version +
                     QStringLiteral(" is available to download\r\nfrom ") + web_.site +
                     QStringLiteral(".  You can only connect to \r\n"
                                    "servers running the same version as you.  Please update."));
}

} // namespace kv
