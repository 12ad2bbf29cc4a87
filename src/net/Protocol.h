#pragma once

// The game protocol at a glance: the framing bytes and every message code in both directions.
// A message is kMsgStart, one type byte, the fields as Latin-1 text separated by
// kFieldSeparator, and kMsgEnd. Numbers travel as decimal text.
//
// Fields of the client's messages are written in ProtocolWriter (one send call each); fields of
// the server's messages are read in ProtocolReader and listed at each ServerHandlers method.

namespace kv {

// Message framing bytes.
inline constexpr char kMsgStart = '\x80';
inline constexpr char kMsgEnd = '\x81';
inline constexpr char kFieldSeparator = '\x82';

// Client-to-server message types (fields in order).
enum ClientMessage : int {
    msgVertex = 131,          // own x, own y (single precision)
    msgPingReply = 133,       // seconds since midnight (single precision)
    msgLogin = 135,           // name, server password, preferred colour 0..5, version
    msgChat = 144,            // target node (-1 for everybody), text
    msgDirection = 146,       // speed x, speed y; never sent
    msgBuyItem = 149,         // item 0..5
    msgSpawnRequest = 152,    // one empty field
    msgActivatePowerup = 155, // powerup slot 0..5
    msgSellItem = 158,        // item 0..5
};

// Server-to-client message types; the fields of each are listed at its handler.
enum ServerMessage : int {
    msgPing = 132,
    msgPlayerVertex = 134,
    msgLoginDenied = 136,
    msgLoginAccepted = 137,
    msgNewPlayer = 138,
    msgPlayerDisconnected = 140,
    msgCapture = 141,
    msgRoundOver = 142,
    msgServerChat = 144, // the same code as msgChat: the only type used in both directions
    msgLatencyReport = 145,
    msgPlayerDirection = 147,
    msgFunds = 148,
    msgPurchaseDenied = 150,
    msgPurchaseAccepted = 151,
    msgRespawnDenied = 153,
    msgRespawn = 154,
    msgPowerupOn = 156,
    msgAliveStatus = 157,
    msgSaleDenied = 159,
    msgSaleAccepted = 160,
    msgPowerupOff = 161,
    msgServerText = 162,
    msgNetParticleAdd = 164,
    msgNetParticleMove = 165,
    msgNetParticleRemove = 168,
};

} // namespace kv
