#include "core/Game.h"
#include "net/Chat.h"
#include "net/GameHandlers.h"

namespace kv {

void GameHandlers::receiveLoginAccepted(std::int16_t colour, std::int16_t node, const QString& name,
                                        float x, float y) {
    // A colour outside the six is outside the protocol: the player would be set up with it
    // first, so nothing is done at all.
    if (colour < 0 || colour >= kNumColours)
        return;
    Player& self = game_.localPlayer();
    self.init(colour, -1, node, name);
    self.addWaypoint(Point2D{x, y});
    game_.createQuarks();
    // The server's balls belong to the connection that made them: none outlives a login.
    game_.particles().netParticles.freeAll();
    self.setConnected(true);
    game_.log().addChatLine(QStringLiteral("Login accepted, ") + name +
                                QStringLiteral(" you are assigned the color ") +
                                game_.colourName(colour),
                            PurposeServerMessage);
    game_.log().setStatusMessage(QStringLiteral("Capture your opponents in a loop of your tail"));
    GameView& view = game_.view();
    for (int i = 0; i < kNumColours; ++i) {
        if (i == colour) {
            view.setUserName(i, name);
            view.setUserNameBackground(i, ColourRGB{128, 0, 0});
        } else {
            view.setUserNameBackground(i, ColourRGB{0, 0, 0});
        }
    }
    game_.showGameScreen();
}

void GameHandlers::receiveChat(std::int16_t node, const QString& text) {
    if (chat_)
        chat_->receiveChat(node, text);
}

void GameHandlers::receiveServerText(const QString& text) {
    game_.log().addChatLine(text, PurposeServerMessage);
}

} // namespace kv
