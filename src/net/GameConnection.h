#pragma once

#include "core/Types.h"
#include "net/ProtocolReader.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kv {

class ClientSocket;
class Game;
class ProtocolWriter;

// The game connection: opens and closes it, sends the login as soon as it stands, feeds every
// received byte to the protocol reader, takes the client back to the title screen when it
// ends, and shows the socket's state in the window.
class GameConnection {
public:
    GameConnection(Game& game, ClientSocket& socket, ProtocolWriter& writer,
                   ServerHandlers& handlers, MessageBox& messageBox);

    // Routes the socket's connected, data-arrived and closed events to this connection.
    void attachSocketEvents();

    // Stores the login values and starts connecting (closing any current connection first).
    void connectToServer(const QString& name, const QString& address, std::int16_t port,
                         const QString& password, std::int16_t colour);
    // Closes the connection and returns the client to the title screen.
    void disconnectFromServer();
    // Sends the login: name and password as typed, colour, program version.
    void sendLogin();

    // The socket's events.
    void sockConnect();
    void sockDataArrival();
    void sockClose();

    // Shows the socket's current state in the connection-state label.
    void showConnectionState();
    // The world side of a disconnect: nobody is connected any more.
    void disconnectPlayers();

    ProtocolReader& reader() { return reader_; }
    const QString& playerName() const { return playerName_; }
    std::int16_t playerColour() const { return playerColour_; }

    // The window: the connection-state label, the File menu's Connect and Disconnect items
    // (connected = Disconnect enabled, Connect disabled) and the connect dialog (shown without
    // blocking).
    std::function<void(const QString& caption, ColourRGB background)> showNetStatus;
    std::function<void(bool connected)> setMenuState;
    std::function<void()> showConnectDialog;

private:
    Game& game_;
    ClientSocket& socket_;
    ProtocolWriter& writer_;
    ProtocolReader reader_;
    QString playerName_;
    QString serverPassword_;
    std::int16_t playerColour_ = 0;
};

} // namespace kv
