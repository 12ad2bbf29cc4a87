/*
 * Checks MainWindow's layout, menu marks, buttons, label text handling and exit path, using
 * built-in sprites and an INI store in a temporary directory. The layout tests call
 * layoutForClientSize directly with a client size in twips, then read back widget geometry
 * converted at 15 twips per pixel. SetUp counts calls to onExit, so any test can see how many
 * times the window asked the program to end.
 */
#include "ui/MainWindow.h"
#include "platform/AppFonts.h"
#include "platform/IniSettingsStore.h"
#include "support/ScriptedServer.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kv {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    IniSettingsStore store{dir.filePath(QStringLiteral("korvanth.ini"))};
    Sprites sprites = Sprites::loadBuiltIn();
    MainWindow window{store, sprites};
    int exits = 0;

    void SetUp() override {
        window.onExit = [this] { ++exits; };
    }

    // Geometry of a control in twips.
    static QRect twips(const QWidget& w) {
        const QRect g = w.geometry();
        // Multiplying by 15 assumes 15 twips per pixel, so expected rectangles are multiples of
        // 15.
        return {g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15};
    }
};

TEST_F(MainWindowTest, ControlsStandAtTheirInitialGeometry) {
    // The client is 13410 by 10050 twips; the canvas takes all but 1965 twips of the width and 930
    // of the height, giving 11445 by 9120.
    window.layoutForClientSize(13410, 10050);
    EXPECT_EQ(twips(window.canvas()), QRect(0, 0, 11445, 9120));
    // The side panel stands at its offsets from the canvas's right edge.
    EXPECT_EQ(twips(window.radar()), QRect(11550, 6900, 1755, 1395)); // 1397 to whole pixels
    EXPECT_EQ(twips(window.spawnButton()), QRect(11670, 5760, 1620, 765));
    EXPECT_EQ(twips(window.shopButton()), QRect(11670, 4800, 1620, 765));
    EXPECT_EQ(twips(window.chatLine()), QRect(1440, 9225, 10035, 360));
    EXPECT_EQ(twips(window.chatModeLabel()), QRect(60, 9225, 1275, 255));
    EXPECT_EQ(twips(window.connectArea()), QRect(180, 5100, 3555, 975));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvanth"));
    EXPECT_EQ(window.netStatusLabel().text(), QStringLiteral("Disconnected"));
    EXPECT_EQ(window.chatModeLabel().text(), QStringLiteral("Public Chat"));
}

TEST_F(MainWindowTest, OnlyTheCanvasFollowsTheWindowSize) {
    const struct {
        int w, h;
        int canvasW, canvasH;
    } table[] = {
        {13410, 10050, 11445, 9120},
        {20010, 15030, 18045, 14100},
        {3000, 2000, 1035, 1065},
    };
    // The last row shows whole-pixel rounding: 3000 - 1965 = 1035 fits exactly, but 2000 - 930 =
    // 1070 is not a multiple of 15 and becomes 71 pixels, 1065 twips.
    for (const auto& row : table) {
        window.layoutForClientSize(row.w, row.h);
        const int cw = window.canvas().width() * 15;
        const int ch = window.canvas().height() * 15;
        EXPECT_EQ(cw, row.canvasW) << row.w;
        EXPECT_EQ(ch, row.canvasH) << row.h;
        // The side panel is placed from the canvas width actually set, not from the requested
        // client width.
        EXPECT_EQ(twips(window.radar()), QRect(cw + 105, 6900, 1755, 1395));
        EXPECT_EQ(twips(window.shopButton()).topLeft(), QPoint(cw + 225, 4800));
        EXPECT_EQ(twips(window.creditsLabel()).left(), cw + 285);
        EXPECT_EQ(twips(window.chatModeLabel()).top(), ch + 105);
        EXPECT_EQ(twips(window.chatLine()), QRect(1440, ch + 105, 10035, 360));
    }
}

TEST_F(MainWindowTest, ASizeTooSmallForTheCanvasKeepsItsLastSize) {
    window.layoutForClientSize(20010, 15030);
    // 1500 by 600 is smaller than the 1965 by 930 twips the other controls take, so the canvas
    // keeps the 18045 by 14100 from the previous call.
    window.layoutForClientSize(1500, 600);
    EXPECT_EQ(window.canvas().width() * 15, 18045);
    EXPECT_EQ(window.canvas().height() * 15, 14100);
    // The lower controls are still placed from the canvas as it is.
    EXPECT_EQ(twips(window.chatModeLabel()).top(), 14100 + 105);
}

TEST_F(MainWindowTest, ResizingTheWindowLaysOutTheCanvas) {
    window.show();
    // The window system applies a resize asynchronously, so events are pumped until both the
    // window and its central widget report the new size.
    window.resize(1200, 900);
    const QWidget* client = window.centralWidget();
    // However long the window system takes to apply the new size.
    ASSERT_TRUE(test::pumpUntil(
        [&] { return window.size() == QSize(1200, 900) && client->width() == 1200; }));
    // The same 1965 and 930 twip margins hold when a real resize of the central widget triggers
    // the layout.
    EXPECT_EQ(window.canvas().width() * 15, client->width() * 15 - 1965);
    EXPECT_EQ(window.canvas().height() * 15, client->height() * 15 - 930);
}

TEST_F(MainWindowTest, MenusShowTheLoadedMarks) {
    // These are the defaults of a fresh store: music on and the directional line shown on click.
    EXPECT_TRUE(window.menuAction(MenuMark::AudioMusic).isChecked());
    EXPECT_TRUE(window.menuAction(MenuMark::DirLineClick).isChecked());
    EXPECT_FALSE(window.menuAction(MenuMark::DirLineNever).isChecked());
    EXPECT_TRUE(window.connectAction().isEnabled());
    EXPECT_FALSE(window.disconnectAction().isEnabled());

    // Triggering the action updates the window's mark, checks the action, unchecks the other
    // background item and writes misc/quarks at once.
    window.menuAction(MenuMark::QuarkQuarks).trigger();
    EXPECT_TRUE(window.isMenuChecked(MenuMark::QuarkQuarks));
    EXPECT_TRUE(window.menuAction(MenuMark::QuarkQuarks).isChecked());
    EXPECT_FALSE(window.menuAction(MenuMark::QuarkStars).isChecked());
    EXPECT_EQ(store.value("misc", "quarks", ""), QStringLiteral("quarks"));
}

TEST_F(MainWindowTest, ButtonsAndConnectAreaCallTheirHandlers) {
    int spawns = 0, shops = 0, connects = 0;
    window.onSpawn = [&] { ++spawns; };
    window.onShop = [&] { ++shops; };
    window.onConnect = [&] { ++connects; };
    window.show();
    // Each button is clicked once with the buttons inactive and once active.
    for (bool active : {false, true}) {
        window.setButtonsState(active);
        QTest::mouseClick(&window.spawnButton(), Qt::LeftButton);
        QTest::mouseClick(&window.shopButton(), Qt::LeftButton);
    }
    QTest::mouseClick(&window.connectArea(), Qt::LeftButton);
    // The connect area click and the menu action both reach onConnect.
    window.connectAction().trigger();
    EXPECT_EQ(spawns, 2); // clickable in both looks
    EXPECT_EQ(shops, 2);
    EXPECT_EQ(connects, 2);
}

TEST_F(MainWindowTest, ButtonPicturesFollowTheState) {
    window.setButtonsState(true);
    // The active state shows picture index 1 and the inactive state index 0; the pixmap is
    // converted to RGB32 to compare with the sprite image.
    EXPECT_EQ(window.spawnButton().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              sprites.btnPlay[1]);
    window.setButtonsState(false);
    EXPECT_EQ(window.shopButton().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              sprites.btnStore[0]);
}

TEST_F(MainWindowTest, MeasuresTextInTwipsOfTheDefaultFont) {
    // The expected width is the default font's horizontal advance in pixels times 15, so the empty
    // string measures whatever the metrics give for it and a real word must be wider than zero.
    const QFontMetrics metrics(appFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    for (const QString& text :
         {QString(), QStringLiteral("Hello"), QStringLiteral("Powerup faded")})
        EXPECT_EQ(window.measureTextWidth(text), metrics.horizontalAdvance(text) * 15)
            << text.toStdString();
    EXPECT_GT(window.measureTextWidth(QStringLiteral("Hello")), 0);
}

TEST_F(MainWindowTest, EveryLabelOtherPartsWriteShowsItsTextAsItStands) {
    // Names and server texts reach these labels; none of them may read markup.
    std::vector<QLabel*> labels{&window.creditsLabel(), &window.lagLabel(),
                                &window.netStatusLabel(), &window.chatModeLabel()};
    for (int colour = 0; colour < kNumColours; ++colour) {
        labels.push_back(&window.userNameLabel(colour));
        labels.push_back(&window.killsLabel(colour));
    }
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();

    // Markup set through the window keeps both its characters and the plain-text format.
    window.setUserName(1, QStringLiteral("<i>Eve</i>"));
    window.setCreditsText(QStringLiteral("<b>9</b>"));
    EXPECT_EQ(window.userNameLabel(1).text(), QStringLiteral("<i>Eve</i>"));
    EXPECT_EQ(window.creditsLabel().text(), QStringLiteral("<b>9</b>"));
    EXPECT_EQ(window.userNameLabel(1).textFormat(), Qt::PlainText);
}

TEST_F(MainWindowTest, PlayerListRowsTakeNamesAndHighlightsForColours0To5Only) {
    for (int colour : {-1, 0, 5, 6}) {
        // Colours -1 and 6 fall outside the six rows and must change nothing; 0 and 5 are the
        // first and last valid rows.
        window.setUserName(colour, QStringLiteral("N"));
        window.setUserNameBackground(colour, ColourRGB{128, 0, 0});
    }
    for (int row = 0; row < kNumColours; ++row) {
        const bool set = row == 0 || row == 5; // red and purple, the ends of the table
        QLabel& label = window.userNameLabel(row);
        EXPECT_EQ(label.text(), set ? QStringLiteral("N") : QString()) << row;
        const QImage shown = label.grab().toImage();
        // A pixel three in from the right edge at mid height is read as the label's background,
        // which stays black unless a highlight was set.
        EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() / 2),
                  set ? QColor(128, 0, 0) : QColor(0, 0, 0))
            << row;
    }
}

TEST_F(MainWindowTest, ClosingAndExitEndTheProgram) {
    window.show();
    // Closing the shown window calls onExit once.
    window.close();
    EXPECT_EQ(exits, 1);
    // The Exit item is found by its text in the menu bar's first menu; triggering it must call
    // onExit a second time.
    for (QAction* a : window.menuBar()->actions().first()->menu()->actions())
        if (a->text() == QStringLiteral("Exit"))
            a->trigger();
    EXPECT_EQ(exits, 2);
}

} // namespace
} // namespace kv
