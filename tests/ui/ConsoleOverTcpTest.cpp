// The console end to end: "~" lines typed into the real chat line of the program, logged in over
// TCP to a scripted server, run their commands and never reach the server or the message log.

#include "support/WorldFixture.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

constexpr int kAnnNode = 4;

const QString kCommandList = QStringLiteral(
    "?,playsound,reloadsounds,showmusic,hidemusic,unloadmusic,loadmusic,playmusic,quarktype,"
    "showstore");

struct ConsoleFixture : WorldFixture {
    explicit ConsoleFixture(bool logIn = true) : WorldFixture(logIn) {
        app.loadSounds(true); // as the start-up does: the effects and the music files
    }

    QLineEdit& chatLine() { return window().chatLine(); }
    // Puts the text into the chat line (as typing does) and presses Enter.
    void type(const QString& text) {
        chatLine().insert(text);
        QTest::keyClick(&chatLine(), Qt::Key_Return);
    }
    // Every line of the message log, newest first.
    QStringList logLines() {
        QStringList out;
        for (int i = 0; i < MessageLog::kNumLines; ++i)
            out << logLine(i);
        return out;
    }
};

TEST(ConsoleOverTcp, CommandsAreNeitherSentNorEchoed) {
    ConsoleFixture f;
    ASSERT_TRUE(f.sendAndSettle(newPlayer(kAnnNode, 0, "Ann", {31000, 70000})));
    const QStringList logBefore = f.logLines();
    f.audio.take();
    for (const char* line : {"~?", "~playsound:3", "~ quarktype:3 ", "~help", "~", "~hidemusic"})
        f.type(QString::fromLatin1(line));
    // Private chat with Ann does not send them either.
    QTest::mouseClick(&f.window().userNameLabel(0), Qt::LeftButton);
    ASSERT_TRUE(f.app.chat().isPrivateChat());
    f.type(QStringLiteral("~playsound:1"));
    f.type(QStringLiteral("last"));
    ASSERT_TRUE(f.passUntil([&] { return !f.sent(msgChat).empty(); }));
    // Only the plain line went out, and no command reached the log.
    const auto chats = f.sent(msgChat);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].value(1), QByteArray("(private) last"));
    f.runPasses(3);
    EXPECT_EQ(f.logLines(), logBefore);
    EXPECT_EQ(f.box.shown, std::vector<QString>{kCommandList});
    EXPECT_EQ(f.audio.take().filter(QStringLiteral("play ")), (QStringList{"play 3", "play 1"}));
    EXPECT_EQ(f.chatLine().text(), QString());
}

TEST(ConsoleOverTcp, ARecalledCommandRunsWithItsTrailingBlank) {
    ConsoleFixture f;
    f.type(QStringLiteral("~playsound:5"));
    f.type(QStringLiteral("~ ? "));
    f.audio.take();
    QTest::keyClick(&f.chatLine(), Qt::Key_Up);
    EXPECT_EQ(f.chatLine().text(), QStringLiteral("~ ?  "));
    QTest::keyClick(&f.chatLine(), Qt::Key_Return);
    QTest::keyClick(&f.chatLine(), Qt::Key_Up); // the cursor goes on from where it stands
    QTest::keyClick(&f.chatLine(), Qt::Key_Up);
    EXPECT_EQ(f.chatLine().text(), QStringLiteral("~playsound:5 "));
    QTest::keyClick(&f.chatLine(), Qt::Key_Return);
    EXPECT_EQ(f.box.shown, (std::vector<QString>{kCommandList, kCommandList}));
    EXPECT_EQ(f.audio.take().filter(QStringLiteral("play ")), QStringList{"play 5"});
    f.runPasses(3);
    ASSERT_TRUE(f.flushWithPing());
    EXPECT_TRUE(f.sent(msgChat).empty());
}

TEST(ConsoleOverTcp, ShowStoreOpensTheShopAsTheStoreButtonDoes) {
    ConsoleFixture f;
    auto musicStarted = [&] { return f.audio.take().filter(QStringLiteral("music ")); };
    f.audio.take();
    QTest::mouseClick(&f.window().shopButton(), Qt::LeftButton);
    ASSERT_TRUE(f.app.shop().isShopVisible());
    const QRect byButton = f.app.shop().window()->frameGeometry();
    const QString fundsByButton = f.app.shop().window()->fundsLabel().text();
    EXPECT_EQ(musicStarted(), QStringList{"music music_shopping.mp3"});
    QTest::mouseClick(&f.app.shop().window()->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(f.passUntil([&] { return !f.app.shop().isShopVisible(); }));

    f.type(QStringLiteral("~ShowStore"));
    ASSERT_TRUE(f.app.shop().isShopVisible());
    EXPECT_EQ(f.app.shop().window()->frameGeometry(), byButton);
    EXPECT_EQ(f.app.shop().window()->fundsLabel().text(), fundsByButton);
    EXPECT_EQ(musicStarted(), QStringList{"music music_shopping.mp3"});
    // Again while it is open: the shopping music starts over.
    f.type(QStringLiteral("~showstore"));
    EXPECT_TRUE(f.app.shop().isShopVisible());
    EXPECT_EQ(musicStarted(), QStringList{"music music_shopping.mp3"});
}

TEST(ConsoleOverTcp, QuarkTypeDoesNothingBeforeTheFirstLoginAndTurnsEveryQuarkInPlaceAfterIt) {
    ConsoleFixture f(false);
    std::vector<Particle>& quarks = f.game().particles().quarks;
    f.type(QStringLiteral("~quarktype:3"));
    EXPECT_TRUE(quarks.empty());
    f.login();
    ASSERT_EQ(quarks.size(), 150u);
    std::vector<Point2D> before;
    for (const Particle& q : quarks)
        before.push_back(q.pos);
    f.type(QStringLiteral("~QuarkType: 3 "));
    ASSERT_EQ(quarks.size(), 150u);
    for (std::size_t i = 0; i < quarks.size(); ++i) {
        EXPECT_EQ(quarks[i].kind, KindInert);
        EXPECT_EQ(quarks[i].pos, before[i]);
        EXPECT_EQ(quarks[i].num, static_cast<int>(i));
    }
    // Out of range, or without its argument: nothing changes.
    f.type(QStringLiteral("~quarktype:258"));
    f.type(QStringLiteral("~quarktype"));
    for (const Particle& q : quarks)
        EXPECT_EQ(q.kind, KindInert);
    f.runPasses(2); // and the frames go on
    EXPECT_EQ(quarks.size(), 150u);
}

TEST(ConsoleOverTcp, QuarksTurnedIntoDebrisLeaveADeathsDebrisItsFullLife) {
    ConsoleFixture f;
    // Ann captures Bob and Cat, then Zed captures Ann: two pieces of debris where she stood.
    const Point2D annAt{31000, 70000};
    ASSERT_TRUE(f.sendAndSettle(newPlayer(kAnnNode, 0, "Ann", annAt) +
                                newPlayer(5, 1, "Bob", {32000, 70000}) +
                                newPlayer(6, 3, "Cat", {33000, 70000})));
    ASSERT_TRUE(f.sendAndSettle(capture(kAnnNode, 5, {1, 1}) + capture(kAnnNode, 6, {1, 1})));
    ASSERT_TRUE(f.sendAndSettle(capture(kSelfNode, kAnnNode, {1, 1})));
    const double deathAt = f.clock.seconds; // the pass that handled the death ran at this time
    ExplosionPool& debris = f.game().particles().explosionParticles;
    ASSERT_EQ(debris.size(), 2u);

    std::vector<Particle>& quarks = f.game().particles().quarks;
    f.type(QStringLiteral("~quarktype:2"));
    for (const Particle& q : quarks)
        EXPECT_EQ(q.kind, KindDebris);
    // Quarks turned some time ago: their life ends at their next tick, in the next frame. Each
    // such quark stays in its own pool and takes no piece of the explosion with it.
    for (Particle& q : quarks)
        q.lifeCount = kDebrisLifeTicks;
    f.runPasses(3);
    EXPECT_EQ(quarks.size(), 150u);
    ASSERT_EQ(debris.size(), 2u);

    // The death's debris lives on, while the quarks keep ending their life at every tick, until
    // its own eleventh tick, some ten seconds after the death. A second passes with each pass.
    std::size_t fewest = debris.size();
    ASSERT_TRUE(f.passUntil(
        [&] {
            if (!debris.empty())
                fewest = std::min(fewest, debris.size());
            return debris.empty();
        },
        1000));
    EXPECT_EQ(fewest, 2u) << "both pieces to the end";
    EXPECT_GE(f.clock.seconds - deathAt, 9.0);
    EXPECT_EQ(quarks.size(), 150u);
}

bool appeared(QWidget& w) {
    return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed();
}

// Where a window of `own` frame size stands when it is centred over the main window.
QPoint centredOver(MainWindow& main, QSize own) {
    const QRect frame = main.frameGeometry();
    return frame.topLeft() +
           QPoint((frame.width() - own.width()) / 2, (frame.height() - own.height()) / 2);
}

TEST(ConsoleOverTcp, ShowMusicOpensTheMusicWindowCentredOverTheMainWindow) {
    ConsoleFixture f(false);
    MainWindow& main = f.window();
    // The playlist has loaded the window, hidden, before the main window stands where it is.
    f.app.startMusic();
    ASSERT_NE(f.app.audio().musicWindow(), nullptr);
    main.move(150, 90);
    ASSERT_TRUE(pumpUntil([&] { return appeared(main) && main.pos() == QPoint(150, 90); }));

    f.type(QStringLiteral("~showmusic"));
    MusicWindow* music = f.app.audio().musicWindow();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return appeared(*music); }));
    // The frame is known: its centre is the main window's, give or take the halves dropped.
    ASSERT_NE(music->frameGeometry().size(), music->size());
    EXPECT_EQ(music->frameGeometry().topLeft(), centredOver(main, music->frameGeometry().size()));
    const QPoint placed = music->pos();

    // Hidden and shown again, it keeps its place.
    f.type(QStringLiteral("~hidemusic"));
    ASSERT_FALSE(music->isVisible());
    main.move(40, 30);
    ASSERT_TRUE(pumpUntil([&] { return main.pos() == QPoint(40, 30); }));
    f.type(QStringLiteral("~showmusic"));
    ASSERT_TRUE(pumpUntil([&] { return appeared(*music); }));
    EXPECT_EQ(music->pos(), placed);

    // Unloaded, it is loaded afresh: centred again.
    f.type(QStringLiteral("~unloadmusic"));
    ASSERT_EQ(f.app.audio().musicWindow(), nullptr);
    f.type(QStringLiteral("~showmusic"));
    music = f.app.audio().musicWindow();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return appeared(*music); }));
    EXPECT_EQ(music->frameGeometry().topLeft(), centredOver(main, music->frameGeometry().size()));
}

} // namespace
} // namespace kv::test
