/*
 * Checks the two screen looks: the title look loads kvnt.jpg from the folder given to GameFixture
 * as the canvas background, shows the pointer and connect area, and clears each colour's name,
 * kills label, background and capture strip. The game look removes the picture and hides the
 * pointer and connect area.
 */
#include "support/core/CoreFakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(Screens, TitleLookShowsThePictureThePointerAndTheConnectArea) {
    QTemporaryDir dir;
    QImage title(20, 10, QImage::Format_RGB32);
    title.fill(Qt::blue);
    ASSERT_TRUE(title.save(dir.filePath(QStringLiteral("kvnt.jpg"))));
    // The fixture is pointed at the temporary folder, so the picture saved there is the one
    // loaded.
    GameFixture f(dir.path());
    for (int c = 0; c < kNumColours; ++c) {
        f.view.userNames[std::size_t(c)] = QStringLiteral("someone");
        f.view.userBackgrounds[std::size_t(c)] = {128, 0, 0};
        f.view.kills[std::size_t(c)] = QStringLiteral("3");
    }
    f.view.pointerHidden = true;

    f.game->showTitleScreen();

    ASSERT_NE(f.canvas.background, nullptr);
    EXPECT_EQ(f.canvas.background->size(), QSize(20, 10));
    EXPECT_FALSE(f.view.pointerHidden);
    EXPECT_TRUE(f.view.connectAreaVisible);
    for (int c = 0; c < kNumColours; ++c) {
        EXPECT_TRUE(f.view.userNames[std::size_t(c)].isEmpty());
        EXPECT_TRUE(f.view.kills[std::size_t(c)].isEmpty());
        EXPECT_EQ(f.view.userBackgrounds[std::size_t(c)], (ColourRGB{0, 0, 0}));
        EXPECT_EQ(f.view.caps[std::size_t(c)].opsOf(DrawOp::Clear).size(), 1u);
    }
    // The picture is on the canvas at once.
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Refresh).size(), 1u);
}

TEST(Screens, MissingTitlePictureStillGivesTheTitleLook) {
    QTemporaryDir dir; // holds no picture
    // Without the picture the background stays empty, yet the rest of the title look is still set.
    GameFixture f(dir.path());
    f.game->showTitleScreen();
    EXPECT_EQ(f.canvas.background, nullptr);
    EXPECT_TRUE(f.view.connectAreaVisible);
    EXPECT_FALSE(f.view.pointerHidden);
}

// The title look is shown first, so the game look must actively remove a loaded picture.
TEST(Screens, GameLookRemovesThePictureAndHidesPointerAndConnectArea) {
    QTemporaryDir dir;
    QImage title(4, 4, QImage::Format_RGB32);
    title.fill(Qt::red);
    ASSERT_TRUE(title.save(dir.filePath(QStringLiteral("kvnt.jpg"))));
    GameFixture f(dir.path());
    f.game->showTitleScreen();
    for (int i = 0; i < 2; ++i) { // twice in a row: the same look
        f.game->showGameScreen();
        EXPECT_EQ(f.canvas.background, nullptr);
        EXPECT_TRUE(f.view.pointerHidden);
        EXPECT_FALSE(f.view.connectAreaVisible);
    }
}

} // namespace
} // namespace kv::test
