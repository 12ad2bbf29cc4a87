// Chat end to end: lines typed into the real chat line go over TCP to a scripted server, the
// lines it relays reach the message log, and the chat label and the player list pick the partner.

#include "support/WorldFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

constexpr int kAnnNode = 4;

struct ChatFixture : WorldFixture {
    ChatFixture() { EXPECT_TRUE(sendAndSettle(newPlayer(kAnnNode, 0, "Ann", {31000, 70000}))); }

    QLineEdit& chatLine() { return window().chatLine(); }
    QLabel& chatLabel() { return window().chatModeLabel(); }
    Chat& chat() { return app.chat(); }

    // Puts the text into the chat line (as typing does) and presses `key` (Enter unless told).
    void type(const QString& text, Qt::Key key = Qt::Key_Return) {
        chatLine().insert(text);
        QTest::keyClick(&chatLine(), key);
    }
    // The chat frames the client sent, as (target, text); waits until there are `count`.
    std::vector<std::pair<QString, QString>> chatsSent(std::size_t count) {
        passUntil([&] { return sent(msgChat).size() >= count; });
        std::vector<std::pair<QString, QString>> out;
        for (const auto& f : sent(msgChat))
            out.emplace_back(QString::fromLatin1(f.value(0)), QString::fromLatin1(f.value(1)));
        return out;
    }
    bool relay(int node, const QByteArray& text) {
        return sendAndSettle(frame(msgServerChat, {num(node), text}));
    }
    QColor chatLabelBackground() { return chatLabel().grab().toImage().pixelColor(4, 4); }
    void click(QWidget& w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&w, button);
    }
};

using Chats = std::vector<std::pair<QString, QString>>;

TEST(ChatOverTcp, EnterSendsThePublicLineCleanedAndEmptiesTheChatLine) {
    ChatFixture f;
    f.type(QStringLiteral("hello there"));
    EXPECT_EQ(f.chatLine().text(), QString());
    f.type(QStringLiteral("tab\there \u00e9t\u00e9\x7f"), Qt::Key_Enter); // the keypad's Enter
    EXPECT_EQ(f.chatsSent(2), (Chats{{"-1", "hello there"}, {"-1", "tabhere t\x7f"}}));
    // Sent lines show only when the server relays them.
    EXPECT_NE(f.logLine(0), QStringLiteral("[Zed] hello there"));
}

TEST(ChatOverTcp, RelayedLinesShowWithTheirPurposes) {
    ChatFixture f;
    ASSERT_TRUE(f.relay(kAnnNode, "hi all"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("[Ann] hi all"));
    EXPECT_EQ(f.purposeOf(0), PurposePublicChat);

    // The own private line comes back with the own node: purpose 1, the mode stays public.
    ASSERT_TRUE(f.relay(kSelfNode, "(private) to somebody"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("[Zed] (private) to somebody"));
    EXPECT_EQ(f.purposeOf(0), PurposePrivateChatSent);
    EXPECT_FALSE(f.chat().isPrivateChat());

    // The prefix without its blank is public.
    ASSERT_TRUE(f.relay(kAnnNode, "(private)x"));
    EXPECT_EQ(f.purposeOf(0), PurposePublicChat);
}

TEST(ChatOverTcp, APrivateLineFromAnotherPlayerMakesHimThePartner) {
    ChatFixture f;
    ASSERT_TRUE(f.relay(kAnnNode, "(PRIVATE) psst"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("[Ann] (PRIVATE) psst"));
    EXPECT_EQ(f.purposeOf(0), PurposePrivateChatReceived);
    EXPECT_TRUE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Ann"));
    EXPECT_EQ(f.chatLabelBackground(), QColor(128, 128, 255));

    f.type(QStringLiteral("yes?"));
    EXPECT_EQ(f.chatsSent(1), (Chats{{"4", "(private) yes?"}}));
}

TEST(ChatOverTcp, TheLabelTogglesAndANameInTheListPicksThePartner) {
    ChatFixture f;
    // No partner yet: the label stays public.
    f.click(f.chatLabel());
    EXPECT_FALSE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Public Chat"));

    // Ann is red (row 0); a right click picks like a left one.
    f.click(f.window().userNameLabel(0), Qt::RightButton);
    EXPECT_TRUE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Ann"));

    f.click(f.chatLabel());
    EXPECT_FALSE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Public Chat"));
    EXPECT_EQ(f.chatLabelBackground(), QColor(255, 255, 255));
    f.click(f.chatLabel(), Qt::RightButton);
    EXPECT_TRUE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Ann"));
}

TEST(ChatOverTcp, NamesNoConnectedOpponentHasChangeNothing) {
    ChatFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(5, 3, "Bob", {32000, 70000})));
    f.click(f.window().userNameLabel(3)); // Bob
    ASSERT_EQ(f.chat().privateChatName(), QStringLiteral("Bob"));

    // The own row, an empty row, and Ann's row after she left: partner, mode and label stay.
    ASSERT_TRUE(f.sendAndSettle(frame(msgPlayerDisconnected, {num(kAnnNode)})));
    for (int row : {2, 5, 0}) {
        f.click(f.window().userNameLabel(row));
        EXPECT_EQ(f.chat().privateChatName(), QStringLiteral("Bob")) << row;
        EXPECT_EQ(f.chat().privateChatPlayer(), std::optional<int>(1)) << row;
        EXPECT_TRUE(f.chat().isPrivateChat()) << row;
        EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Bob")) << row;
    }
    f.type(QStringLiteral("hey Bob"));
    EXPECT_EQ(f.chatsSent(1), (Chats{{"5", "(private) hey Bob"}}));
}

TEST(ChatOverTcp, ANamelessOpponentNeverBecomesThePartner) {
    ChatFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(5, 3, "Bob", {32000, 70000}) +
                                newPlayer(6, 1, "", {33000, 70000})));
    f.click(f.window().userNameLabel(3)); // Bob
    ASSERT_EQ(f.chat().privateChatPlayer(), std::optional<int>(1));

    // His private line, his empty row in the list, and a row nobody has: Bob stays the partner.
    ASSERT_TRUE(f.relay(6, "(private) psst"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("[] (private) psst"));
    EXPECT_EQ(f.purposeOf(0), PurposePrivateChatReceived);
    f.click(f.window().userNameLabel(1));
    f.click(f.window().userNameLabel(4));
    EXPECT_EQ(f.chat().privateChatPlayer(), std::optional<int>(1));
    EXPECT_EQ(f.chat().privateChatName(), QStringLiteral("Bob"));
    EXPECT_TRUE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Bob"));
    EXPECT_EQ(f.chatLabelBackground(), QColor(128, 128, 255));
    f.type(QStringLiteral("hey Bob"));
    EXPECT_EQ(f.chatsSent(1), (Chats{{"5", "(private) hey Bob"}}));
}

TEST(ChatOverTcp, ALineOfBlanksIsSentAndOtherCodesAreDropped) {
    ChatFixture f;
    f.type(QStringLiteral("   "));
    f.type(QStringLiteral("a\x1f \x7f\u0080\u00ffz"));
    EXPECT_EQ(f.chatsSent(2), (Chats{{"-1", "   "}, {"-1", "a \x7fz"}}));
}

TEST(ChatOverTcp, APrivateLineFromANodeNobodyHasShowsNoNameAndPicksNobody) {
    ChatFixture f;
    ASSERT_TRUE(f.relay(77, "(private) boo"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("[] (private) boo"));
    EXPECT_EQ(f.purposeOf(0), PurposePrivateChatReceived);
    EXPECT_FALSE(f.chat().isPrivateChat());
    EXPECT_EQ(f.chat().privateChatPlayer(), std::nullopt);
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("Public Chat"));
}

TEST(ChatOverTcp, APrivateLineWhileThePartnerHasLeftIsRefusedNotSentToNodeZero) {
    ChatFixture f;
    f.click(f.window().userNameLabel(0));
    ASSERT_TRUE(f.sendAndSettle(frame(msgPlayerDisconnected, {num(kAnnNode)})));
    f.type(QStringLiteral("are you there?"));
    EXPECT_EQ(f.logLine(0),
              QStringLiteral("Ann has left the game: the private message was not sent."));
    EXPECT_EQ(f.purposeOf(0), PurposeErrorMessage);
    // Public chat still works; the refused line never went out.
    f.click(f.chatLabel());
    f.type(QStringLiteral("anyone?"));
    EXPECT_EQ(f.chatsSent(1), (Chats{{"-1", "anyone?"}}));
}

TEST(ChatOverTcp, ConsoleLinesAndEmptyLinesAreNeverSent) {
    ChatFixture f;
    f.type(QStringLiteral("~showstore"));
    f.type(QStringLiteral("~"));
    f.type(QString());
    f.type(QStringLiteral("last"));
    EXPECT_EQ(f.chatsSent(1), (Chats{{"-1", "last"}}));
}

TEST(ChatOverTcp, UpAndDownRecallSentLinesInTheChatLine) {
    ChatFixture f;
    f.type(QStringLiteral("A"));
    f.type(QStringLiteral("B"));
    QStringList shown;
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(&f.chatLine(), k);
        shown << f.chatLine().text();
    }
    EXPECT_EQ(shown, (QStringList{"B ", "A ", "B", "B", ""}));
    QTest::keyClick(&f.chatLine(), Qt::Key_Up);
    EXPECT_EQ(f.chatLine().cursorPosition(), 2);
    QTest::keyClick(&f.chatLine(), Qt::Key_Return); // the blank goes out with it
    EXPECT_EQ(f.chatsSent(3), (Chats{{"-1", "A"}, {"-1", "B"}, {"-1", "B "}}));
}

TEST(ChatOverTcp, NamesShowAsPlainTextInTheListAndTheChatLabel) {
    ChatFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(6, 4, "<h1>Zed</h1>", {32000, 70000})));
    QLabel& row = f.window().userNameLabel(4);
    EXPECT_EQ(row.textFormat(), Qt::PlainText);
    EXPECT_EQ(row.text(), QStringLiteral("<h1>Zed</h1>"));
    f.click(row);
    EXPECT_EQ(f.chatLabel().textFormat(), Qt::PlainText);
    EXPECT_EQ(f.chatLabel().text(), QStringLiteral("<h1>Zed</h1>"));
    // Drawn as those characters: a heading would not fit the label's 17 pixels of height.
    EXPECT_LE(f.chatLabel().sizeHint().height(), 20);
}

} // namespace
} // namespace kv::test
