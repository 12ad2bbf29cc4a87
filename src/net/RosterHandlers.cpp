/*
 * Applies the server's roster, ping and movement messages to the game. Each handler maps the
 * message's node to a player index through getNumByNode, where -1 stands for the local player and
 * an empty result for an unknown node. It then updates that player, the view's per-colour labels
 * and the chat log.
 */
#include "core/Game.h"
#include "net/GameHandlers.h"

namespace kv {

void GameHandlers::relayPing(std::int32_t serverTime) {
    Player& self = game_.localPlayer();
    if (self.isConnected())
        self.receivePing(serverTime);
}

void GameHandlers::receiveVertex(std::int16_t node, float x, float y) {
    const std::optional<int> num = game_.getNumByNode(node);
    if (!num)
        return;
    // The local player's own position echo only extends its tail, and only when the point differs
    // from where the player already is, so a repeat of the current point adds nothing.
    if (*num == -1) {
        Player& self = game_.localPlayer();
        const Point2D pt{x, y};
        if (!(self.getPos() == pt))
            self.addTail(pt);
        return;
    }
    game_.player(*num).addWaypoint({x, y});
}

void GameHandlers::receiveNewPlayer(std::int16_t node, std::int16_t colour, const QString& name,
                                    float x, float y, bool alive, std::int16_t kills) {
    // The colour picks sprites, labels and boxes: one outside the table cannot be handled, and
    // nothing of the join is kept.
    if (colour < 0 || colour >= kNumColours)
        throw ProtocolFailure("player colour out of range");
    // Taken before addPlayerSlot, so slot is the index the new player gets: with three players,
    // the new one is player 3.
    const int slot = game_.numPlayers();
    Player& p = game_.addPlayerSlot();
    p.init(colour, slot, node, name);
    p.addWaypoint({x, y});
    p.setAlive(alive);
    p.setKills(kills);
    game_.view().setUserName(colour, name);
    game_.log().addChatLine(QStringLiteral("The player ") + name +
                                QStringLiteral(" has joined as ") + game_.colourName(colour),
                            PurposeServerMessage);
}

void GameHandlers::receiveDisconnect(std::int16_t node) {
    const std::optional<int> num = game_.getNumByNode(node);
    // A negative index is the local player, which this handler never disconnects; an unknown node
    // is ignored.
    if (!num || *num < 0)
        return;
    Player& p = game_.player(*num);
    game_.log().addChatLine(p.name() + QStringLiteral(" has disconnected."), PurposeServerMessage);
    p.setConnected(false);
    const int colour = p.colour();
    // The colour indexes the view's per-colour tables, so a colour outside 0..kNumColours-1 leaves
    // them untouched, while the player is still marked disconnected.
    if (colour >= 0 && colour < kNumColours) {
        game_.view().setUserName(colour, QString());
        game_.view().setKillsText(colour, QString());
        Surface& box = game_.view().capsBox(colour);
        box.clear();
        box.refresh();
    }
}

void GameHandlers::addKillerTail(std::int16_t winnerNode, std::int16_t victimNode, float x,
                                 float y) {
    game_.captures().addKillerTail(winnerNode, victimNode, x, y);
}

void GameHandlers::receiveRoundOver(const QString& text) {
    // While the shop window is up, the round-over message is dropped whole: no player is marked
    // dead and the text is not shown.
    if (game_.shop().isShopVisible())
        return;
    game_.localPlayer().setAlive(false);
    for (int i = 0; i < game_.numPlayers(); ++i)
        game_.player(i).setAlive(false);
    game_.setRoundOverText(text);
    game_.log().addChatLine(text, PurposeServerMessage);
    game_.view().setButtonsState(true);
}

void GameHandlers::relayLatencyReport(std::int32_t latency) {
    Player& self = game_.localPlayer();
    if (self.isConnected())
        self.receiveLatencyReport(latency);
}

void GameHandlers::receiveDirection(std::int16_t node, float speedX, float speedY) {
    const std::optional<int> num = game_.getNumByNode(node);
    if (!num || *num < 0)
        return;
    game_.player(*num).setSpeed({speedX, speedY});
}

} // namespace kv
