/*
 * Drives a real main window's canvas with synthetic Qt mouse and key events and checks what the
 * canvas input does to the game, the window, the chat line and the sender. Each test builds an
 * InputFixture, which wires a Game to the window's canvas and radar surfaces and to fakes,
 * attaches the input, shows the window and sets up the local player. Events then go straight to
 * the canvas. The test reads back the mouse position, the lock flag, the recorded cursor pushes,
 * the brakes, the sent frames and the chat focus.
 */
#include "ui/CanvasInput.h"
#include "platform/IniSettingsStore.h"
#include "support/Fakes.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Takes the place of the real cursor mover so each edge push can be read back as a global screen
// position, in call order.
class RecordingCursor : public CursorPlacer {
public:
    std::vector<QPoint> moves;
    void setCursorPos(QPoint p) override { moves.push_back(p); }
};

// The real main window with a game on its canvas and the canvas input attached.
struct InputFixture {
    // Members are built in declaration order, and it matters here. The settings file lives in the
    // temporary directory, the game takes the window's surfaces, and the input needs the window,
    // the game and the cursor built first.
    QTemporaryDir dir;
    IniSettingsStore settings{dir.filePath(QStringLiteral("korvanth.ini"))};
    Sprites sprites;
    MainWindow window{settings, sprites};
    FakeClock clock;
    FakeRandom random;
    RecordingSender sender;
    RecordingSound sound;
    FakeShop shop;
    Game game{GameServices{clock, random, window.canvas().surface(), window.radar().surface(),
                           window, shop, sender, sound, sprites, QString()}};
    RecordingCursor cursor;
    CanvasInput input{window, game, cursor};

    InputFixture() {
        input.attach();
        window.show();
        // Lets the pending show events run before any test sends input.
        QApplication::processEvents();
        game.localPlayer().init(0, -1, 1, QStringLiteral("me"));
    }
    SurfaceWidget& canvas() { return window.canvas(); }
    // The button that changed is always none and `buttons` is the held set, so this is a plain
    // drag or hover. The local and global positions both go with it, sent to the canvas without
    // the window system.
    void moveWith(Qt::MouseButtons buttons, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(canvas().mapToGlobal(at)),
                      Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &e);
    }
};

TEST(CanvasInput, MovesStoreThePositionInCanvasUnits) {
    InputFixture f;
    f.moveWith(Qt::NoButton, {100, 200});
    // There are 15 canvas units per pixel, so (100, 200) becomes (1500, 3000).
    EXPECT_EQ(f.game.getMousePos(), (Point2D{1500, 3000}));
    EXPECT_FALSE(f.window.isLockMouse());
    EXPECT_TRUE(f.cursor.moves.empty());
}

TEST(CanvasInput, HeldLeftButtonPushesThePointerBackFromTheEdges) {
    InputFixture f;
    const int w = f.canvas().width();
    const int h = f.canvas().height();
    struct Case {
        QPoint at;
        std::vector<QPoint> pushes; // relative to the pointer's own screen position
    };
    // Inside the margin the pointer is pushed 30 pixels inward from its own screen position. At a
    // corner the x push comes first and the y push is added to it, so two calls come out. One
    // pixel in (15 units) is inside the margin and two pixels (30 units) is not.
    const Case cases[] = {
        {{1, 300}, {{30, 0}}},
        {{w - 1, 300}, {{-30, 0}}},
        {{300, 1}, {{0, 30}}},
        {{300, h - 1}, {{0, -30}}},
        {{1, 1}, {{30, 0}, {30, 30}}},
        {{w - 1, h - 1}, {{-30, 0}, {-30, -30}}},
        {{300, 300}, {}},
        {{2, 300}, {}}, // 30 canvas units in: not within the margin
    };
    for (const Case& c : cases) {
        // Cleared per case so each case's pushes are counted alone, while the lock from the
        // previous case carries on.
        f.cursor.moves.clear();
        f.moveWith(Qt::LeftButton, c.at);
        EXPECT_TRUE(f.window.isLockMouse());
        const QPoint origin = f.canvas().mapToGlobal(c.at);
        ASSERT_EQ(f.cursor.moves.size(), c.pushes.size()) << c.at.x() << "," << c.at.y();
        for (std::size_t i = 0; i < c.pushes.size(); ++i)
            EXPECT_EQ(f.cursor.moves[i], origin + c.pushes[i]);
        // The game keeps the event's position scaled by 15, never the position the pointer was
        // pushed to.
        EXPECT_EQ(f.game.getMousePos(), (Point2D{c.at.x() * 15.0f, c.at.y() * 15.0f}))
            << "the reported position, not the pushed one";
    }
}

TEST(CanvasInput, OtherButtonCombinationsAndReleaseEndTheLock) {
    InputFixture f;
    f.moveWith(Qt::LeftButton, {300, 300});
    ASSERT_TRUE(f.window.isLockMouse());
    // Holding right as well drops the lock and pushes nothing, even at a corner.
    f.moveWith(Qt::LeftButton | Qt::RightButton, {1, 1});
    EXPECT_FALSE(f.window.isLockMouse());
    EXPECT_TRUE(f.cursor.moves.empty());
    f.moveWith(Qt::LeftButton, {300, 300});
    // Releasing the left button ends a lock that was taken up again.
    QTest::mouseRelease(&f.canvas(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(f.window.isLockMouse());
}

TEST(CanvasInput, RightButtonTogglesTheBrakes) {
    InputFixture f;
    Player& self = f.game.localPlayer();
    // A freshly initialised local player starts with the brakes on.
    ASSERT_TRUE(self.breaks());
    QTest::mouseClick(&f.canvas(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_FALSE(self.breaks());
    // A left click leaves the brakes as they are.
    QTest::mouseClick(&f.canvas(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(self.breaks());
    QTest::mouseClick(&f.canvas(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(self.breaks());
}

TEST(CanvasInput, FunctionKeysFirePowerups) {
    InputFixture f;
    Player& self = f.game.localPlayer();
    // One of each powerup, so only the key handling decides what goes out.
    for (int i = 0; i < kNumPowerups; ++i)
        self.powerup(i).count = 1;
    self.powerup(puShield).active = true; // lets EMP through
    const Qt::Key keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7, Qt::Key_F12};
    for (Qt::Key k : keys)
        QTest::keyClick(&f.canvas(), k, Qt::ShiftModifier);
    // Five shifted keys yield three frames, with single fields 1, 2 and 5 in that order; the other
    // two keys send nothing here.
    ASSERT_EQ(f.sender.sent.size(), 3u);
    EXPECT_EQ(f.sender.sent[0].fields, QStringList{QStringLiteral("1")});
    EXPECT_EQ(f.sender.sent[1].fields, QStringList{QStringLiteral("2")});
    EXPECT_EQ(f.sender.sent[2].fields, QStringList{QStringLiteral("5")});
}

TEST(CanvasInput, TypingMovesIntoTheChatLine) {
    InputFixture f;
    QLineEdit& chat = f.window.chatLine();
    chat.setText(QStringLiteral("hi "));
    chat.setCursorPosition(0);
    f.canvas().setFocus();
    // The letter lands at the end of the chat text even with the cursor at 0, the cursor ends
    // after it, and focus moves to the chat line.
    QTest::keyClick(&f.canvas(), Qt::Key_A);
    EXPECT_EQ(chat.text(), QStringLiteral("hi a"));
    EXPECT_EQ(chat.cursorPosition(), 4);
    EXPECT_EQ(f.window.focusWidget(), &chat);
    EXPECT_TRUE(f.sender.sent.empty());
}

TEST(CanvasInput, KeysThatTypeNothingPrintableLeaveTheChatLineAlone) {
    InputFixture f;
    QLineEdit& chat = f.window.chatLine();
    chat.setText(QStringLiteral("hi"));
    f.canvas().setFocus();
    for (Qt::Key k :
         {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Shift}) {
        QTest::keyClick(&f.canvas(), k);
        EXPECT_EQ(chat.text(), QStringLiteral("hi")) << k;
        EXPECT_EQ(f.window.focusWidget(), &f.canvas()) << k;
    }
    // Called with raw text: a string holding a control code types nothing, even when it starts
    // with a letter.
    for (const char* text : {"\x7f", "\r", "\x1b", "\b", "a\x7f"})
        f.input.canvasKeyPress(QString::fromLatin1(text));
    EXPECT_EQ(chat.text(), QStringLiteral("hi"));
    // A printable character beyond ASCII starts typing as any letter does.
    f.input.canvasKeyPress(QStringLiteral("\u00e9"));
    EXPECT_EQ(chat.text(), QStringLiteral("hi\u00e9"));
    EXPECT_EQ(f.window.focusWidget(), &chat);
    EXPECT_TRUE(f.sender.sent.empty());
}

} // namespace
} // namespace kv::test
