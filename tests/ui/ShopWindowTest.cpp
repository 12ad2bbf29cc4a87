/*
 * Checks ShopWindow's captions, rows, layout, price colouring, stock labels, click callbacks,
 * self-deletion and placement, using built-in sprites. The window is held through a QPointer so
 * tests can see it delete itself after Done or a close, and TearDown deletes whatever is left.
 * Geometry is compared in twips at 15 per pixel, with expected layout positions first rounded to
 * whole pixels by whole.
 */
#include "ui/ShopWindow.h"

#include "core/Sprites.h"
#include "support/ScriptedServer.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace kv {
namespace {

class ShopWindowTest : public ::testing::Test {
protected:
    Sprites sprites = Sprites::loadBuiltIn();
    // The QPointer becomes null when the window is deleted, which the discard test relies on.
    QPointer<ShopWindow> shop = new ShopWindow(sprites);

    // If the window already deleted itself, data() is null, and deleting a null pointer does
    // nothing.
    void TearDown() override { delete shop.data(); }

    // Geometry of a control in twips.
    static QRect twips(const QWidget& w) {
        const QRect g = w.geometry();
        return {g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15};
    }
    // The twips of a layout position as whole pixels give them back.
    static QRect whole(int l, int t, int w, int h) {
        // Each twip value is rounded to the nearest whole pixel and back, so 9500 becomes 633
        // pixels and 9495 twips, while 1815, exactly 121 pixels, stays as it is.
        auto r = [](int v) { return static_cast<int>(std::lround(v / 15.0)) * 15; };
        return {r(l), r(t), r(w), r(h)};
    }
};

TEST_F(ShopWindowTest, ToolWindowAtItsSizeWithTheInitialCaptions) {
    EXPECT_EQ(shop->windowTitle(), QStringLiteral("Powerups"));
    EXPECT_TRUE(shop->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(shop->width() * 15, 11370);
    EXPECT_EQ(shop->height() * 15, 9060);
    EXPECT_EQ(shop->minimumSize(), shop->maximumSize()); // fixed size
    // A new window shows zero credits and an empty stock of 0 out of 25.
    EXPECT_EQ(shop->fundsLabel().text(), QStringLiteral("0"));
    EXPECT_EQ(shop->capacityLabel().text(), QStringLiteral("0 / 25"));
    EXPECT_EQ(shop->statusLabel().text(), QString());
    EXPECT_EQ(shop->creditsBox().text(), QStringLiteral("Credits"));
    EXPECT_EQ(shop->capacityBox().text(), QStringLiteral("Capacity"));
    EXPECT_EQ(shop->doneButton().text(), QStringLiteral("Done"));
    const char* headings[] = {"Item", "Cost", "Description", "Current"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(shop->heading(c).text(), QString::fromLatin1(headings[c]));
}

TEST_F(ShopWindowTest, RowsCarryNamesPricesDescriptionsAndPictures) {
    const struct {
        const char* name;
        const char* price;
        const char* description;
    } rows[] = {
        {"Shield", "20",
         "Protects you from charged tails, lasers, and EMP's for 15 seconds.  Warning: EMP's will "
         "disable the shield."},
        {"Turbo Boost", "10", "Vastly increases your speed.  Lasts for 5 seconds."},
        {"Charged Tail", "30",
         "Your tail will be electrically charged.  Any opponents who come in contact with it "
         "will perish.  Lasts for 5 seconds."},
        {"Extra Long Tail", "20",
         "Your tail will extend far longer than normal.  This will make it easier to entrap "
         "your opponents.  Lasts for 5 seconds."},
        {"Laser Beam", "20", "A one second beam that will attack anything in it's path."},
        {"EMP", "70",
         "An electromagnetic pulse that will attack all near you.  Warning: You will be affected "
         "as well, you must be shielded when you use this!"},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shop->itemName(i).text(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(shop->itemCost(i).text(), QString::fromLatin1(rows[i].price));
        EXPECT_EQ(shop->itemDescription(i).text(), QString::fromLatin1(rows[i].description));
        EXPECT_EQ(shop->currentStock(i).text(), QStringLiteral("0"));
        EXPECT_EQ(shop->buyButton(i).text(), QStringLiteral("Buy"));
        EXPECT_EQ(shop->sellButton(i).text(), QStringLiteral("Sell"));
        EXPECT_EQ(shop->picture(i).toolTip(), QStringLiteral("Click to purchase this item"));
        // Each picture shows the matching item sprite; both sides are converted to RGB32 so that a
        // difference in image format does not count.
        EXPECT_EQ(shop->picture(i).pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  sprites.item[static_cast<std::size_t>(i)].convertToFormat(QImage::Format_RGB32));
        // Before init sets the credits, every price has the affordable background, even with zero
        // credits shown.
        EXPECT_EQ(shop->priceBackground(i), ShopWindow::kAffordablePrice);
    }
}

TEST_F(ShopWindowTest, ControlsStandAtTheirTwipGeometry) {
    EXPECT_EQ(twips(shop->heading(0)), whole(360, 1080, 1815, 315));
    EXPECT_EQ(twips(shop->heading(1)), whole(2220, 1080, 1155, 315));
    EXPECT_EQ(twips(shop->heading(2)), whole(3420, 1080, 6000, 315));
    EXPECT_EQ(twips(shop->heading(3)), whole(9500, 1080, 1155, 315));
    EXPECT_EQ(twips(shop->creditsBox()), whole(6900, 360, 1815, 615));
    EXPECT_EQ(twips(shop->fundsLabel()), whole(6960, 660, 1695, 255));
    EXPECT_EQ(twips(shop->capacityBox()), whole(8940, 360, 1815, 615));
    EXPECT_EQ(twips(shop->capacityLabel()), whole(9000, 660, 1695, 255));
    EXPECT_EQ(twips(shop->statusLabel()), whole(480, 7980, 8955, 615));
    EXPECT_EQ(twips(shop->doneButton()), whole(9540, 8160, 1455, 375));
    for (int i = 0; i < 6; ++i) {
        // Rows stand 1080 twips apart; the description of row 2 and the stock and sell controls of
        // row 0 are the exceptions checked below.
        const int step = 1080 * i;
        SCOPED_TRACE(i);
        EXPECT_EQ(twips(shop->picture(i)), whole(360, 1500 + step, 855, 855));
        EXPECT_EQ(twips(shop->itemName(i)), whole(1260, 1500 + step, 855, 735));
        EXPECT_EQ(twips(shop->itemCost(i)), whole(2220, 1620 + step, 1155, 315));
        EXPECT_EQ(twips(shop->buyButton(i)), whole(2220, 1980 + step, 1155, 315));
        EXPECT_EQ(twips(shop->itemDescription(i)),
                  whole(i == 2 ? 3480 : 3420, 1500 + step, 6000, 855));
        EXPECT_EQ(twips(shop->currentStock(i)),
                  whole(9500, i == 0 ? 1560 : 1620 + step, 1155, 315));
        EXPECT_EQ(twips(shop->sellButton(i)), whole(9500, i == 0 ? 1920 : 1980 + step, 1155, 315));
    }
}

TEST_F(ShopWindowTest, PricesAreColouredFromTheCreditsTheWindowShows) {
    const auto dim = ShopWindow::kDimmedPrice;
    const auto white = ShopWindow::kAffordablePrice;
    const struct {
        double funds;
        const char* shown;
        std::array<ColourRGB, 6>
            colours; // Shield 20, Turbo 10, Charged 30, Long 20, Laser 20, EMP 70
    } table[] = {
        {20, "20", {white, white, dim, white, white, dim}},
        {10, "10", {dim, white, dim, dim, dim, dim}},
        {9.5, "9.5", {dim, dim, dim, dim, dim, dim}},
        {70, "70", {white, white, white, white, white, white}},
        {0, "0", {dim, dim, dim, dim, dim, dim}},
        {1234567.25, "1234567.25", {white, white, white, white, white, white}},
    };
    // A price counts as affordable when it is at most the credits: 20 buys Shield at 20, while 9.5
    // dims even Turbo at 10. init also shows the credits exactly as given, fractions included.
    for (const auto& row : table) {
        shop->init(row.funds);
        EXPECT_EQ(shop->fundsLabel().text(), QString::fromLatin1(row.shown));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shop->priceBackground(i), row.colours[static_cast<std::size_t>(i)])
                << row.funds << " row " << i;
    }
    // What reaches the screen: the dimmed price's background next to its border.
    shop->init(10);
    shop->show();
    // A grab of the shown window reads real pixels; three pixels in from each price's corner lies
    // inside its border, on the background.
    const QImage shot = shop->grab().toImage();
    const QRect cost = shop->itemCost(0).geometry();
    // Shield at 20 costs more than the 10 credits, so its background is dimmed, while Turbo at
    // exactly 10 stays white.
    EXPECT_EQ(QColor(shot.pixel(cost.left() + 3, cost.top() + 3)), QColor(128, 95, 95));
    const QRect turbo = shop->itemCost(1).geometry();
    EXPECT_EQ(QColor(shot.pixel(turbo.left() + 3, turbo.top() + 3)), QColor(255, 255, 255));
}

TEST_F(ShopWindowTest, HaveFillsOneStockLabelAndIgnoresOtherRows) {
    // Only indexes 0 to 5 are rows, so 6 and -1 leave every stock label at 0.
    shop->have(3, 7);
    shop->have(6, 9);
    shop->have(-1, 9);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shop->currentStock(i).text(), i == 3 ? QStringLiteral("7") : QStringLiteral("0"));
}

TEST_F(ShopWindowTest, BuySellAndPictureClicksNameTheirRow) {
    std::vector<int> bought, sold;
    shop->onBuy = [&](int i) { bought.push_back(i); };
    shop->onSell = [&](int i) { sold.push_back(i); };
    shop->show();
    QTest::mouseClick(&shop->buyButton(2), Qt::LeftButton);
    // A left click on a picture buys that row; a right click does nothing.
    QTest::mouseClick(&shop->picture(5), Qt::LeftButton);
    QTest::mouseClick(&shop->picture(4), Qt::RightButton);
    QTest::mouseClick(&shop->sellButton(0), Qt::LeftButton);
    EXPECT_EQ(bought, (std::vector<int>{2, 5}));
    EXPECT_EQ(sold, (std::vector<int>{0}));
}

TEST_F(ShopWindowTest, DoneAndTheCloseBoxDiscardTheWindow) {
    shop->show();
    QTest::mouseClick(&shop->doneButton(), Qt::LeftButton);
    // qWait lets the click's queued handling run before the deferred deletion is flushed; the null
    // pointer then shows the window is gone.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shop.isNull());

    shop = new ShopWindow(sprites);
    shop->show();
    // Closing also discards the window once its deferred deletion is processed.
    shop->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shop.isNull());
}

TEST_F(ShopWindowTest, TextsFromTheServerShowAsPlainText) {
    shop->setStatusText(QStringLiteral("<h1>Zed</h1> won"));
    EXPECT_EQ(shop->statusLabel().textFormat(), Qt::PlainText);
    EXPECT_EQ(shop->statusLabel().text(), QStringLiteral("<h1>Zed</h1> won"));
}

TEST_F(ShopWindowTest, ShowingPlacesTheWindowBesideTheMainWindow) {
    QWidget mainWindow;
    mainWindow.move(100, 70);
    mainWindow.show();
    // With the main window as parent, showing the shop puts its frame 8 pixels right of and below
    // the main window's frame; the window system may apply this late, hence pumpUntil.
    auto* placed = new ShopWindow(sprites, &mainWindow);
    placed->show();
    EXPECT_TRUE(test::pumpUntil([&] {
        return placed->frameGeometry().topLeft() ==
               mainWindow.frameGeometry().topLeft() + QPoint(8, 8);
    }));
}

} // namespace
} // namespace kv
