/*
 * Checks MessageLog and its painter. Chat lines are trimmed and cut into pieces of at most 90
 * characters, with continuations prefixed "> ", and only the newest kNumLines are kept. Painting
 * prints the newest seven upwards from the bottom, dimming each older line, plus overlay text at
 * the top. The status message ages by the speed factor each frame and vanishes at age 250.
 */
#include "platform/IniSettingsStore.h"
#include "support/core/CoreFakes.h"

#include "core/draw/FramePainter.h"
#include "core/draw/MessageLogPainter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

QString repeat(char c, int n) {
    return QString(n, QLatin1Char(c));
}

// The texts of the log, newest first, down to the first empty line.
QStringList logTexts(const MessageLog& log) {
    QStringList out;
    // Unused slots hold empty text, so the walk stops at the first one.
    for (int i = 0; i < MessageLog::kNumLines && !log.chatLine(i).text.isEmpty(); ++i)
        out.push_back(log.chatLine(i).text);
    return out;
}

void paintMessages(GameFixture& f) {
    FrameContext frame = makeFrameContext(*f.game);
    MessageLogPainter::paintMessages(frame, f.game->log());
}

// The status message's part of a frame: its ageing step, then its drawing.
void paintStatusMessage(GameFixture& f) {
    // Ages the message before drawing it, in the order a frame uses.
    f.game->log().ageStatus(f.game->getSpeedFactor());
    FrameContext frame = makeFrameContext(*f.game);
    MessageLogPainter::paintStatusMessage(frame, f.game->log());
}

TEST(MessageLog, CutsLongLinesAfterTheLastBlankAmongPositionsEightyToNinety) {
    // blankAt80 is cut after its blank, giving 80 characters, then "> " and 11 b's. blankAt79's
    // blank lies before position 80, so that line is cut hard at 90 and the last 10 b's move on.
    // 200 z's give 90, then 88 after the prefix, then the remaining 22.
    const QString blankAt80 = repeat('a', 79) + ' ' + repeat('b', 11); // 91 characters
    const QString blankAt79 = repeat('a', 78) + ' ' + repeat('b', 21); // 100 characters
    struct Case {
        QString text;
        QStringList newestFirst;
    } cases[] = {
        {repeat('x', 90), {repeat('x', 90)}},
        {QStringLiteral("   padded  "), {QStringLiteral("padded")}},
        {blankAt80, {QStringLiteral("> ") + repeat('b', 11), repeat('a', 79) + ' '}},
        {blankAt79,
         {QStringLiteral("> ") + repeat('b', 10), repeat('a', 78) + ' ' + repeat('b', 11)}},
        {repeat('z', 200),
         {QStringLiteral("> ") + repeat('z', 22), QStringLiteral("> ") + repeat('z', 88),
          repeat('z', 90)}},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.game->log().addChatLine(c.text, 3);
        EXPECT_EQ(logTexts(f.game->log()), c.newestFirst) << c.text.toStdString();
    }
}

TEST(MessageLog, KeepsEightLinesAndPaintsTheNewestSevenFadingUpwards) {
    GameFixture f;
    MessageLog& log = f.game->log();
    for (int i = 1; i <= 9; ++i)
        log.addChatLine(QStringLiteral("line %1").arg(i), i == 9 ? 5 : 4);
    EXPECT_EQ(log.chatLine(7).text, QStringLiteral("line 2")); // line 1 fell out
    f.canvas.setFontSize(9.4);
    log.addOverlayText(QStringLiteral("info"));
    paintMessages(f);
    const auto prints = f.canvas.opsOf(DrawOp::Print);
    // Seven chat lines plus the overlay text make eight prints.
    ASSERT_EQ(prints.size(), 8u);
    EXPECT_EQ(prints[0].text, QStringLiteral("line 9"));
    EXPECT_EQ(prints[0].colour, (ColourRGB{255, 255, 255})); // purpose 5: white, size 9
    EXPECT_EQ(prints[0].fontSize, 9);
    EXPECT_EQ(prints[0].y1, 9120 - 400);
    EXPECT_EQ(prints[1].colour, (ColourRGB{225, 0, 0})); // error red, line 1
    EXPECT_EQ(prints[6].text, QStringLiteral("line 3"));
    EXPECT_EQ(prints[6].y1, 9120 - 2800);
    EXPECT_EQ(prints[6].x1, 60);
    EXPECT_EQ(prints[7].text, QStringLiteral("info\r\n"));
    EXPECT_EQ(prints[7].colour, (ColourRGB{0, 255, 255}));
    EXPECT_EQ(prints[7].fontSize, 9);
    EXPECT_EQ(prints[7].y1, 0);
}

TEST(MessageLog, DimsEachChannelOnlyWhenItIsAboveTheFade) {
    QTemporaryDir dir;
    IniSettingsStore store(dir.filePath(QStringLiteral("k.ini")));
    store.setValue(QStringLiteral("fonts"), QStringLiteral("0colorR"), QStringLiteral("255"));
    store.setValue(QStringLiteral("fonts"), QStringLiteral("0colorG"), QStringLiteral("0"));
    store.setValue(QStringLiteral("fonts"), QStringLiteral("0colorB"), QStringLiteral("255"));
    GameFixture f;
    f.game->fonts().initFonts(store);
    MessageLog& log = f.game->log();
    log.addChatLine(QStringLiteral("magenta"), 0);
    for (int i = 0; i < 6; ++i)
        log.addChatLine(QStringLiteral("grey"), -1);
    paintMessages(f);
    const auto prints = f.canvas.opsOf(DrawOp::Print);
    // The magenta line, printed seventh, loses 6 × 30 = 180 on R and B, while its zero G stays 0.
    EXPECT_EQ(prints[6].colour, (ColourRGB{75, 0, 75}));
    EXPECT_EQ(prints[1].colour, (ColourRGB{20, 20, 20}));
    EXPECT_EQ(prints[2].colour, (ColourRGB{50, 50, 50}));
}

TEST(MessageLog, AHugeTextTakesItsLastLinesWithoutSplittingItWhole) {
    GameFixture f;
    QString huge = repeat('q', 1 << 20);
    huge.append(QStringLiteral(" the end"));
    f.game->log().addChatLine(huge, 3);
    // Only the text's last pieces survive: the newest ends with the text's end, and the seven
    // before it are full 90-character pieces.
    EXPECT_TRUE(f.game->log().chatLine(0).text.endsWith(QStringLiteral("the end")));
    for (int i = 1; i < MessageLog::kNumLines; ++i)
        EXPECT_EQ(f.game->log().chatLine(i).text.size(), 90) << i;
}

TEST(StatusMessage, FadesGreenByTheSpeedFactorAndVanishesAfterTwoHundredFifty) {
    GameFixture f;
    MessageLog& log = f.game->log();
    log.setStatusMessage(QStringLiteral("Hello"));
    paintStatusMessage(f);
    auto prints = f.canvas.opsOf(DrawOp::Print);
    ASSERT_EQ(prints.size(), 1u);
    // The first frame prints in green 254 at size 12, 500 above the vertical middle, and
    // afterwards the canvas font size is set back to 9.
    EXPECT_EQ(prints[0].colour, (ColourRGB{0, 254, 0}));
    EXPECT_EQ(prints[0].fontSize, 12);
    EXPECT_FLOAT_EQ(prints[0].x1, static_cast<float>((11445 - 5 * 7 * 15) / 2.3));
    EXPECT_FLOAT_EQ(prints[0].y1, 9120 / 2.0f - 500);
    EXPECT_EQ(f.canvas.fontSize(), 9);

    f.game->setAvgPaintTime(25); // factor 2.5: 1 + 2.5 rounds to 4 (half to even)
    paintStatusMessage(f);
    EXPECT_EQ(log.statusAge(), 4);
    f.game->setAvgPaintTime(0);
    // Once the age reaches 250, the next frame prints nothing, and setting the message again
    // starts it afresh.
    while (log.statusAge() < 250)
        paintStatusMessage(f);
    f.canvas.ops.clear();
    paintStatusMessage(f);
    EXPECT_TRUE(f.canvas.opsOf(DrawOp::Print).empty());
    log.setStatusMessage(QStringLiteral("Hello"));
    paintStatusMessage(f);
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Print).at(0).colour, (ColourRGB{0, 254, 0}));
}

} // namespace
} // namespace kv::test
