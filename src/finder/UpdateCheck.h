#pragma once

#include "finder/WebServer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kv {

class ClientSocket;
class MessageBox;

// The version that a version file names: after the first "kvntver:" (exact case), the digits
// and points up to the end of that line or of the reply, every other character skipped.
// Nothing when the reply holds no marker.
std::optional<QString> versionFromReply(QByteArrayView reply);

// Once per run, at start, asks the maker's web server for its version file and warns the
// player when it names a version other than the running one, newer or older. Every failure
// (no server, no marker, a reply too long, a server that never closes) shows nothing.
class UpdateCheck {
public:
    // The most bytes the version reply may take; a longer one is dropped unread.
    static constexpr qsizetype kMaxReplyBytes = 64 * 1024;

    UpdateCheck(ClientSocket& socket, MessageBox& messageBox, WebServer web);

    // Starts the check the first time it is called; later calls do nothing.
    void startUpdateCheck();
    bool started() const { return started_; }
    // The reply collected so far.
    const QByteArray& reply() const { return reply_; }

    // The request for the version file on the web server `web`.
    static QByteArray request(const WebServer& web);
    // Shows the warning when the reply names a version other than the running one.
    void checkVersionReply(QByteArrayView reply);

private:
    void socketConnected();
    void socketDataArrival();
    void socketClosed();

    ClientSocket& socket_;
    MessageBox& messageBox_;
    WebServer web_;
    bool started_ = false;
    bool dropped_ = false;
    QByteArray reply_;
};

} // namespace kv
