#pragma once

#include <QString>

namespace kv {

class SettingsStore;

// The maker's web server, which publishes the list of game servers and the current version:
// section "web" of the settings ("host", "port", "site").
struct WebServer {
    QString host = QStringLiteral("localhost");
    int port = 80;
    // The web site address that the version warning names.
    QString site = QStringLiteral("http://localhost/");

    // The server as a request names it (in its Host line, or in an absolute address): the host
    // name, followed by ":" and the port when the port is not HTTP's own, 80.
    QString hostAndPort() const;

    // The stored values; a missing value, or a port that is not a whole number in 1..65535,
    // takes its default.
    static WebServer fromSettings(const SettingsStore& settings);
};

} // namespace kv
