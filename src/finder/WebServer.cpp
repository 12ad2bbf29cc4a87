/*
 * Formats the web server's host for requests and reads host, site and port from the "web" settings
 * section.
 */
#include "finder/WebServer.h"

#include "platform/SettingsStore.h"

namespace kv {

QString WebServer::hostAndPort() const {
    return port == 80 ? host : host + QLatin1Char(':') + QString::number(port);
}

WebServer WebServer::fromSettings(const SettingsStore& settings) {
    const QString section = QStringLiteral("web");
    WebServer web;
    web.host = settings.value(section, QStringLiteral("host"), web.host);
    web.site = settings.value(section, QStringLiteral("site"), web.site);
    bool whole = false;
    // toInt sets whole only for a whole number. " 8080 " passes after trimming, while "80x" or an
    // empty value keeps port 80.
    const int port =
        settings.value(section, QStringLiteral("port"), QString()).trimmed().toInt(&whole);
    if (whole && port >= 1 && port <= 65535)
        web.port = port;
    return web;
}

} // namespace kv
