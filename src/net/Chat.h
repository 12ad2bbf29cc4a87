#pragma once

#include "core/Types.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

class Game;
class GameSender;

// Where a chat line that begins with "~" goes instead of the server: the console, which runs
// the rest of the line as a command.
class ConsoleHook {
public:
    virtual ~ConsoleHook() = default;
    virtual void runCommand(const QString& command) = 0;
};

// Public and private chat: the private partner and the mode, the sending of typed lines (or
// their hand-over to the console) and the lines the server relays.
class Chat {
public:
    static constexpr ColourRGB kPublicBackground{255, 255, 255};
    static constexpr ColourRGB kPrivateBackground{128, 128, 255};

    Chat(Game& game, GameSender& sender, ConsoleHook& console);

    // Makes the connected opponent of that name (case ignored) the private partner and switches
    // to private chat. An empty name (an empty row, even while a nameless opponent plays) and a
    // name no connected opponent has (the own row, a player who left) change nothing.
    void setPrivateChatTarget(const QString& name);
    // 1: private chat with the partner (nothing happens while there is none); any other value:
    // public chat, the partner kept for the next switch.
    void setPrivateChat(int mode);
    bool isPrivateChat() const { return privateChatOn_; }
    // The partner's slot and name; no slot before one was chosen.
    std::optional<int> privateChatPlayer() const { return privateChatPlayer_; }
    const QString& privateChatName() const { return privateChatName_; }

    // Sends one typed line: "~" lines go to the console, empty lines nowhere, the rest cleaned
    // to everybody or, in private mode, "(private) " to the partner. A private line while the
    // partner has left is refused with a notice in the log.
    void sendChat(const QString& text);
    // A line relayed by the server from node `fromNode`. A private line from another player
    // makes him the partner, unless he has no name.
    void receiveChat(std::int16_t fromNode, const QString& text);

    // Keeps the characters with codes 32 to 127, in order.
    static QString sanitizeText(const QString& text);

    // Shows the mode on the chat label: its caption and background.
    std::function<void(const QString& caption, ColourRGB background)> showChatMode;

private:
    void setPartner(int slot, const QString& name);

    Game& game_;
    GameSender& sender_;
    ConsoleHook& console_;
    bool privateChatOn_ = false;
    std::optional<int> privateChatPlayer_;
    QString privateChatName_;
};

} // namespace kv
