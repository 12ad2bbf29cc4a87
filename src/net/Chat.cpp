#include "net/Chat.h"

#include "core/Game.h"

namespace kv {

namespace {

const QString kPrivatePrefix = QStringLiteral("(private) ");

} // namespace

Chat::Chat(Game& game, GameSender& sender, ConsoleHook& console)
    : game_(game), sender_(sender), console_(console) {}

void Chat::setPartner(int slot, const QString& name) {
    // The partner's number, name, mode and label change together or not at all: a nameless
    // player cannot be shown in the label, so he never becomes the partner.
    if (name.isEmpty())
        return;
    privateChatPlayer_ = slot;
    privateChatName_ = name;
    setPrivateChat(1);
}

void Chat::setPrivateChatTarget(const QString& name) {
    // Only a connected opponent can be a partner: anything else would send private lines to
    // whoever holds node 0.
    const std::optional<int> slot = game_.getNumByName(name);
    if (!slot)
        return;
    setPartner(*slot, name);
}

void Chat::setPrivateChat(int mode) {
    if (mode == 1) {
        if (privateChatName_.isEmpty())
            return;
        privateChatOn_ = true;
        if (showChatMode)
            showChatMode(privateChatName_, kPrivateBackground);
        return;
    }
    privateChatOn_ = false;
    if (showChatMode)
        showChatMode(QStringLiteral("Public Chat"), kPublicBackground);
}

void Chat::sendChat(const QString& text) {
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1Char('~'))) {
        console_.runCommand(text.mid(1));
        return;
    }
    QString line = sanitizeText(text);
    int target = -1;
    if (privateChatOn_) {
        const Player* partner =
            privateChatPlayer_ ? game_.playerByNum(*privateChatPlayer_) : nullptr;
        if (!partner || !partner->isConnected()) {
            game_.log().addChatLine(privateChatName_ +
                                        QStringLiteral(" has left the game: the private message "
                                                       "was not sent."),
                                    PurposeErrorMessage);
            return;
        }
        target = partner->serverNode();
        line.prepend(kPrivatePrefix);
    }
    sender_.sendChat(target, line);
}

void Chat::receiveChat(std::int16_t fromNode, const QString& text) {
    const std::optional<int> num = game_.getNumByNode(fromNode);
    // A node nobody has shows no name and never becomes the partner.
    const QString name = num ? game_.getNameByNum(*num) : QString();
    int purpose = PurposePublicChat;
    if (text.left(kPrivatePrefix.size()).compare(kPrivatePrefix, Qt::CaseInsensitive) == 0) {
        if (fromNode == game_.getNodeByNum(-1)) {
            purpose = PurposePrivateChatSent;
        } else {
            purpose = PurposePrivateChatReceived;
            if (num && *num >= 0)
                setPartner(*num, name);
        }
    }
    game_.log().addChatLine(QStringLiteral("[") + name + QStringLiteral("] ") + text, purpose);
}

QString Chat::sanitizeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() <= 127)
            out.append(c);
    }
    return out;
}

} // namespace kv
