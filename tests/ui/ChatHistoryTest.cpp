/*
 * Checks ChatHistory, the recall list behind the chat line, by replaying scripts of stores and
 * Up/Down steps through play and comparing what each step shows. Going older returns a line with a
 * trailing blank and going newer returns it without one. A store pushes older lines down without
 * moving the recall cursor, and only the last 255 lines are kept.
 */
#include "ui/ChatBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Each step stores a line ("=text"), goes older ("U") or newer ("D"); after each U or D the
// recalled text is recorded.
std::vector<QString> play(ChatHistory& h, const std::vector<std::string>& steps) {
    std::vector<QString> shown;
    for (const std::string& s : steps) {
        // A step that is neither a store nor "U" counts as "D".
        if (s[0] == '=')
            h.store(QString::fromStdString(s.substr(1)));
        else
            shown.push_back(s == "U" ? h.older() : h.newer());
    }
    return shown;
}

TEST(ChatHistory, RecallSequences) {
    const struct {
        const char* name;
        std::vector<std::string> steps;
        std::vector<QString> shown;
    } table[] = {
        {"A, B, Up Up Down Down Down",
         {"=A", "=B", "U", "U", "D", "D", "D"},
         {"B ", "A ", "B", "B", ""}},
        {"Up on an empty history gives one blank", {"U"}, {" "}},
        {"Down at the start empties the line", {"=A", "D"}, {""}},
        {"an empty line is stored like any other", {"=A", "=", "U", "U"}, {" ", "A "}},
        {"the cursor is not reset by a store",
         {"=A", "U", "=B", "U"},
         {"A ", "A "}}, // cursor 1 -> 2: position 2 now holds A
        {"a recalled line with its blank goes back in",
         {"=A", "U", "=A ", "D", "D"},
         {"A ", "A ", ""}},
    };
    // Each row gets a fresh history, so no cursor or line leaks between rows.
    for (const auto& row : table) {
        ChatHistory h;
        EXPECT_EQ(play(h, row.steps), row.shown) << row.name;
    }
}

TEST(ChatHistory, KeepsTheLast255LinesAndStopsAtTheOldest) {
    ChatHistory h;
    for (int i = 0; i < 300; ++i)
        h.store(QString::number(i));
    // Position 0 reads the same as position 1, the newest line. After 300 stores, positions 1 to
    // 255 hold 299 down to 45.
    EXPECT_EQ(h.at(0), QStringLiteral("299"));
    EXPECT_EQ(h.at(1), QStringLiteral("299"));
    EXPECT_EQ(h.at(255), QStringLiteral("45"));
    QString last;
    for (int i = 0; i < 300; ++i)
        last = h.older();
    // However often older is called, the cursor stops at 255, so the last recall is the oldest
    // kept line with its blank.
    EXPECT_EQ(h.cursor(), 255);
    EXPECT_EQ(last, QStringLiteral("45 "));
    EXPECT_EQ(h.newer(), QStringLiteral("46"));
}

} // namespace
} // namespace kv
