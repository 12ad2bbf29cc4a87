/*
 * Drives one game connection over a client socket. connectToServer stores the login values and
 * starts the socket. The socket's connected event then sends the login, its data events feed the
 * protocol reader, and its close event tears the session down. The constructor wires the reader's
 * callbacks so that it can ask for the typed name and end the connection when a login is denied.
 * Window effects go out through callbacks, and each one is checked before use.
 */
#include "net/GameConnection.h"

#include "core/Game.h"
#include "core/Version.h"
#include "net/ConnectionState.h"
#include "net/ProtocolWriter.h"
#include "net/TryStep.h"
#include "platform/ClientSocket.h"

namespace kv {

GameConnection::GameConnection(Game& game, ClientSocket& socket, ProtocolWriter& writer,
                               ServerHandlers& handlers, MessageBox& messageBox)
    : game_(game), socket_(socket), writer_(writer), reader_(handlers, messageBox, game.sound()) {
    // The reader asks for the name only when a login is accepted, so it sees the value stored by
    // the latest connectToServer.
    reader_.playerName = [this] { return playerName_; };
    reader_.onLoginDenied = [this] { disconnectFromServer(); };
}

void GameConnection::attachSocketEvents() {
    socket_.onConnected = [this] { sockConnect(); };
    socket_.onDataArrival = [this](qint64) { sockDataArrival(); };
    socket_.onClosedByPeer = [this] { sockClose(); };
}

void GameConnection::connectToServer(const QString& name, const QString& address, std::int16_t port,
                                     const QString& password, std::int16_t colour) {
    // These values are stored before connecting because the login goes out later, from
    // sockConnect, once the socket reports the connection.
    playerName_ = name;
    serverPassword_ = password;
    playerColour_ = colour;
    if (socket_.state() > SockClosed)
        socket_.close();
    socket_.setRemoteHost(address);
    socket_.setRemotePort(port);
    if (socket_.state() != SockClosed)
        socket_.close();
    // Whatever was left open by the last connection must not run into this one's bytes.
    reader_.framer().dropOpenMessage();
    socket_.connectToHost();
    if (setMenuState)
        setMenuState(true);
}

void GameConnection::disconnectFromServer() {
    // Each of the four steps is wrapped on its own by tryStep, in the order socket, menu, players,
    // title screen.
    tryStep([this] {
        if (socket_.state() > SockClosed)
            socket_.close();
    });
    tryStep([this] {
        if (setMenuState)
            setMenuState(false);
    });
    tryStep([this] { disconnectPlayers(); });
    tryStep([this] { game_.showTitleScreen(); });
}

void GameConnection::sendLogin() {
    writer_.sendLogin(playerName_, serverPassword_, playerColour_, versionText());
}

void GameConnection::sockConnect() {
    // The label is refreshed from the socket's state first, and then the login goes out on the new
    // connection.
    showConnectionState();
    sendLogin();
}

void GameConnection::sockDataArrival() {
    // Every piece is framed and dispatched as it is read (the same order as reading everything
    // first), so a peer that keeps sending never piles up messages here.
    for (QByteArray piece = socket_.read(); !piece.isEmpty(); piece = socket_.read())
        reader_.receiveData(piece);
}

void GameConnection::sockClose() {
    // Disconnecting first means the label then shows the state the socket is left in after the
    // close.
    disconnectFromServer();
    showConnectionState();
}

void GameConnection::showConnectionState() {
    const ConnectionStateLook look = connectionStateLook(socket_.state());
    if (showNetStatus)
        showNetStatus(look.caption, look.background);
}

void GameConnection::disconnectPlayers() {
    Player& self = game_.localPlayer();
    self.setConnected(false);
    for (int i = 0; i < game_.numPlayers(); ++i)
        game_.player(i).setConnected(false);
    const int colour = self.colour();
    // The colour indexes a user-name slot, so only 0..kNumColours-1 touches the view; a colour of
    // -1 or 6 leaves the labels as they are.
    if (colour >= 0 && colour < kNumColours) {
        game_.view().setUserNameBackground(colour, ColourRGB{0, 0, 0});
        game_.view().setUserName(colour, QString());
    }
    // The dialog is offered last, after every player has been marked disconnected.
    if (showConnectDialog)
        showConnectDialog();
}

} // namespace kv
