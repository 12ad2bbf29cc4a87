#pragma once

namespace kv {

// The states a client socket passes through. The frame loop only asks whether the game
// socket is connected; the socket itself lives in the platform layer.
enum SocketState : int {
    SockClosed = 0,
    SockOpen = 1,
    SockListening = 2,
    SockConnectionPending = 3,
    SockResolvingHost = 4,
    SockHostResolved = 5,
    SockConnecting = 6,
    SockConnected = 7,
    SockClosing = 8,
    SockError = 9,
};

} // namespace kv
