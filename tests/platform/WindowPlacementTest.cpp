#include "platform/WindowPlacement.h"
#include "support/ScriptedServer.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

bool appeared(QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed();
}

// 6435 and 3660 twips: 429 and 244 pixels.
constexpr int kLeft = 6435;
constexpr int kTop = 3660;
const QPoint kOffset(429, 244);

QPoint clientCorner(QWidget& w) {
    return w.mapToGlobal(QPoint(0, 0));
}

TEST(WindowPlacement, MeasuresFromTheOuterFrameOrTheClientArea) {
    QWidget anchor;
    anchor.move(100, 50);
    anchor.show();
    ASSERT_TRUE(pumpUntil([&] { return appeared(anchor); }));
    // The frame stands around the client area: the two corners differ.
    ASSERT_NE(anchor.frameGeometry().topLeft(), clientCorner(anchor));

    for (const AnchorCorner corner : {AnchorCorner::OuterFrame, AnchorCorner::ClientArea}) {
        QWidget window;
        window.show();
        ASSERT_TRUE(pumpUntil([&] { return appeared(window); }));
        placeRelativeTo(window, anchor, kLeft, kTop, corner);
        const QPoint from = corner == AnchorCorner::OuterFrame ? anchor.frameGeometry().topLeft()
                                                               : clientCorner(anchor);
        EXPECT_EQ(window.pos(), from + kOffset);
        EXPECT_EQ(window.frameGeometry().topLeft(), from + kOffset);
    }
}

TEST(WindowPlacement, FollowsTheAnchorUntilBothHaveAppearedAndNoLonger) {
    QWidget anchor;
    QWidget window;
    // Both are asked to show; the window is placed from where the anchor was asked to stand.
    anchor.show();
    window.show();
    placeRelativeTo(window, anchor, kLeft, kTop, AnchorCorner::OuterFrame);
    EXPECT_EQ(window.pos(), anchor.frameGeometry().topLeft() + kOffset);
    // Then a window manager places the anchor, before either has appeared.
    anchor.move(193, 175);
    EXPECT_EQ(window.pos(), anchor.frameGeometry().topLeft() + kOffset);
    ASSERT_TRUE(pumpUntil([&] { return appeared(anchor) && appeared(window); }));
    const QPoint placed = anchor.frameGeometry().topLeft() + kOffset;
    EXPECT_EQ(anchor.pos(), QPoint(193, 175));
    EXPECT_EQ(window.pos(), placed);

    // Once both are on the screen, a move of the anchor leaves the window where it is...
    anchor.move(20, 30);
    ASSERT_TRUE(pumpUntil([&] { return anchor.pos() == QPoint(20, 30); }));
    EXPECT_EQ(window.pos(), placed);
    // ...until it is placed again.
    placeRelativeTo(window, anchor, kLeft, kTop, AnchorCorner::OuterFrame);
    EXPECT_EQ(window.pos(), anchor.frameGeometry().topLeft() + kOffset);
}

TEST(WindowPlacement, AWindowHiddenBeforeItAppearedNoLongerFollows) {
    QWidget anchor;
    QWidget window;
    anchor.show();
    window.show();
    placeRelativeTo(window, anchor, kLeft, kTop, AnchorCorner::OuterFrame);
    window.hide();
    const QPoint left = window.pos();
    anchor.move(300, 200);
    EXPECT_EQ(window.pos(), left);
}

} // namespace
} // namespace kv::test
