#include "net/Chat.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct RecordingConsole : ConsoleHook {
    QStringList commands;
    void runCommand(const QString& command) override { commands << command; }
};

struct ChatWorld : GameFixture {
    RecordingConsole console;
    Chat chat{*game, sender, console};
};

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

TEST(Chat, AllDroppedCharactersStillSendAnEmptyLine) {
    ChatWorld w;
    w.chat.sendChat(QStringLiteral("\u00e9\u00e8"));
    ASSERT_EQ(w.sender.sent.size(), 1u);
    EXPECT_EQ(w.sender.sent[0].type, msgChat);
    EXPECT_EQ(w.sender.sent[0].fields, (QStringList{"-1", ""}));
}

} // namespace
} // namespace kv::test
