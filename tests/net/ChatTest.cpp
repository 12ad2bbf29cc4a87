/*
 * Tests Chat on a GameFixture. A RecordingConsole catches console commands, the fixture's sender
 * catches outgoing messages, and showChatMode is captured as label captions. ChatWorld::join adds
 * named or nameless opponents, so private chat can pick a partner by name.
 */
#include "net/Chat.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct RecordingConsole : ConsoleHook {
    QStringList commands;
    void runCommand(const QString& command) override { commands << command; }
};

// chat is built from game and sender, which come from the base, and from console, which is
// declared just above it. Moving console below chat would hand chat an unbuilt console.
struct ChatWorld : GameFixture {
    RecordingConsole console;
    Chat chat{*game, sender, console};
    QStringList labelCaptions;

    ChatWorld() {
        chat.showChatMode = [this](const QString& caption, ColourRGB) { labelCaptions << caption; };
    }
    // A connected opponent in the next slot.
    void join(int colour, std::int16_t node, const QString& name) {
        Player& p = game->addPlayerSlot();
        // After addPlayerSlot the new slot is the last one, hence numPlayers() - 1 as its index.
        p.init(colour, game->numPlayers() - 1, node, name);
    }
};

// The tilde is stripped and the rest passes verbatim, even when empty or ending in blanks.
TEST(Chat, LinesBeginningWithATildeGoToTheConsoleAndAreNeverSent) {
    ChatWorld w;
    w.chat.sendChat(QStringLiteral("~?"));
    w.chat.sendChat(QStringLiteral("~"));
    w.chat.sendChat(QStringLiteral("~playsound:&H3 "));
    EXPECT_EQ(w.console.commands, (QStringList{"?", "", "playsound:&H3 "}));
    EXPECT_TRUE(w.sender.sent.empty());
}

TEST(Chat, CleaningKeepsCodes32To127) {
    const struct {
        QString in, out;
    } table[] = {
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("abc")},
        {QStringLiteral("del\x7f stays"), QStringLiteral("del\x7f stays")},
        {QStringLiteral("caf\u00e9 \u20ac5"), QStringLiteral("caf 5")},
        {QStringLiteral("\u00e9\u00e8"), QString()},
    };
    for (const auto& row : table)
        EXPECT_EQ(Chat::sanitizeText(row.in), row.out) << row.in.toStdString();
}

// The first field is "-1" when no private partner is set, and an empty cleaned text is still sent.
TEST(Chat, AllDroppedCharactersStillSendAnEmptyLine) {
    ChatWorld w;
    w.chat.sendChat(QStringLiteral("\u00e9\u00e8"));
    ASSERT_EQ(w.sender.sent.size(), 1u);
    EXPECT_EQ(w.sender.sent[0].type, msgChat);
    EXPECT_EQ(w.sender.sent[0].fields, (QStringList{"-1", ""}));
}

TEST(Chat, ABlankLineIsSentAndOnlyCodes32To127ReachTheSender) {
    ChatWorld w;
    w.chat.sendChat(QStringLiteral("   "));
    QString line = QStringLiteral("a");
    // Of these characters only the blank, the tilde and 127 lie in range, so with the leading "a"
    // and the final "z" the line becomes "a ~\x7fz". Both halves of the surrogate pair are
    // dropped.
    for (char16_t c : {u'\0', u'\t', u'\x1f', u' ', u'~', u'\x7f', u'\x80', u'\xff', u'\x100',
                       u'\x20ac', u'\xd83d', u'\xde00', u'z'})
        line += QChar(c);
    w.chat.sendChat(line);
    ASSERT_EQ(w.sender.sent.size(), 2u);
    EXPECT_EQ(w.sender.sent[0].fields, (QStringList{"-1", "   "})) << "blanks are not empty";
    EXPECT_EQ(w.sender.sent[1].fields, (QStringList{"-1", QStringLiteral("a ~\x7fz")}));
}

// Bob, at node 5, takes slot 0. The nameless player at node 6 does not take over through his
// private line, and an empty name does not displace Bob. No mode caption is shown meanwhile, and
// the next line goes to node 5.
TEST(Chat, ANamelessOpponentNeverBecomesThePartner) {
    ChatWorld w;
    w.join(3, 5, QStringLiteral("Bob"));
    w.join(1, 6, QString());
    w.chat.setPrivateChatTarget(QStringLiteral("Bob"));
    ASSERT_EQ(w.chat.privateChatPlayer(), std::optional<int>(0));
    w.labelCaptions.clear();

    // His private line, and a click on an empty row of the player list.
    w.chat.receiveChat(6, QStringLiteral("(private) psst"));
    w.chat.setPrivateChatTarget(QString());
    EXPECT_EQ(w.chat.privateChatPlayer(), std::optional<int>(0));
    EXPECT_EQ(w.chat.privateChatName(), QStringLiteral("Bob"));
    EXPECT_TRUE(w.chat.isPrivateChat());
    EXPECT_TRUE(w.labelCaptions.isEmpty()) << w.labelCaptions.join(',').toStdString();
    w.chat.sendChat(QStringLiteral("hi"));
    ASSERT_EQ(w.sender.sent.size(), 1u);
    EXPECT_EQ(w.sender.sent[0].fields, (QStringList{"5", "(private) hi"}));
}

} // namespace
} // namespace kv::test
