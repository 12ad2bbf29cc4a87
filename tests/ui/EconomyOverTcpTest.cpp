// Credits, the shop and the powerups end to end: the real program logged in over TCP to a
// scripted server, its shop window opened with the Store button, its requests read off the wire.

#include "support/WorldFixture.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Node number of the opponent Ann in the frames sent to the client; she takes player slot 0, while
// kSelfNode names the local player, Zed in the log lines.
constexpr int kAnnNode = 4;

// Logs in as WorldFixture does, then adds Ann, so every test starts with one opponent and the
// local player's starting 10 credits.
struct EconomyFixture : WorldFixture {
    // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions that
    // return void, which a constructor is not; a failed setup still marks the test failed.
    EconomyFixture() { EXPECT_TRUE(sendAndSettle(newPlayer(kAnnNode, 0, "Ann", {31000, 70000}))); }

    // Slot 0 is the one newPlayer was given for Ann in the constructor.
    Player& ann() { return game().player(0); }
    ShopWindow* shop() { return app.shop().window(); }
    bool shopShown() { return app.shop().isShopVisible(); }
    void openShop() { QTest::mouseClick(&window().shopButton(), Qt::LeftButton); }
    QString credits() { return window().creditsLabel().text(); }

    // The item fields of the requests of `type` the client sent; waits until there are `count`.
    QStringList requests(int type, std::size_t count) {
        // The result of passUntil is ignored: if fewer than `count` requests arrive, the list is
        // shorter and the caller's EXPECT_EQ on the items shows the failure.
        passUntil([&] { return sent(type).size() >= count; });
        QStringList out;
        for (const auto& f : sent(type))
            out << QString::fromLatin1(f.value(0));
        return out;
    }
    // The fields are raw wire text, so tests can pass fractional credits such as "12.6" or values
    // beyond any integer such as "1e999".
    bool purchaseAccepted(QByteArray item, QByteArray count, QByteArray credits) {
        return sendAndSettle(frame(msgPurchaseAccepted, {item, count, credits}));
    }
    bool saleAccepted(QByteArray item, QByteArray count, QByteArray credits) {
        return sendAndSettle(frame(msgSaleAccepted, {item, count, credits}));
    }
    bool powerupOn(int node, QByteArray slot) {
        return sendAndSettle(frame(msgPowerupOn, {num(node), slot}));
    }
    bool powerupOff(int node, QByteArray slot) {
        return sendAndSettle(frame(msgPowerupOff, {num(node), slot}));
    }
    // Gives the local player `count` items of `item` as a confirmed purchase.
    void own(int item, int count) { ASSERT_TRUE(purchaseAccepted(num(item), num(count), "10")); }
};

// The shop is built from the player as it stands when Store is clicked: 10 credits, 0 of each of
// the six items, capacity 10.
TEST(EconomyOverTcp, TheStoreButtonOpensTheShopFilledFromThePlayer) {
    EconomyFixture f;
    f.openShop();
    ASSERT_TRUE(f.shopShown());
    ShopWindow& s = *f.shop();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Powerups"));
    EXPECT_EQ(s.fundsLabel().text(), QStringLiteral("10"));
    EXPECT_EQ(s.capacityLabel().text(), QStringLiteral("0 / 10"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.currentStock(i).text(), QStringLiteral("0"));
    // With 10 credits only Turbo Boost's price is white.
    EXPECT_EQ(s.priceBackground(1), ShopWindow::kAffordablePrice);
    // Item 0 stays dimmed with 10 credits, so its price is above 10.
    EXPECT_EQ(s.priceBackground(0), ShopWindow::kDimmedPrice);
    // Placed 120 twips right of and below the main window's outer corner.
    EXPECT_EQ(s.frameGeometry().topLeft(), f.window().frameGeometry().topLeft() + QPoint(8, 8));
}

// Activating the shop window places it again at the main window's corner plus (8, 8), following a
// main window that has moved.
TEST(EconomyOverTcp, TheShopFollowsTheMainWindowWhenItIsActivatedAgain) {
    EconomyFixture f;
    f.openShop();
    ShopWindow& s = *f.shop();
    f.window().move(f.window().pos() + QPoint(50, 30));
    f.window().activateWindow();
    ASSERT_TRUE(pumpUntil([&] { return f.window().isActiveWindow(); }));
    s.activateWindow();
    ASSERT_TRUE(pumpUntil([&] { return s.isActiveWindow(); }));
    EXPECT_EQ(s.frameGeometry().topLeft(), f.window().frameGeometry().topLeft() + QPoint(8, 8));
    // Store while it is open brings the same window forward, placed again.
    f.window().move(f.window().pos() + QPoint(-20, 10));
    f.window().activateWindow();
    ASSERT_TRUE(pumpUntil([&] { return f.window().isActiveWindow(); }));
    // Clicking Store while the shop is open raises the same window; the check on f.shop() shows no
    // second window was made.
    f.openShop();
    ASSERT_TRUE(pumpUntil([&] { return s.isActiveWindow(); }));
    EXPECT_EQ(f.shop(), &s);
    EXPECT_EQ(s.frameGeometry().topLeft(), f.window().frameGeometry().topLeft() + QPoint(8, 8));
}

// The Buy button and the item's picture both send a buy request carrying the row index, here 1 and
// then 4.
TEST(EconomyOverTcp, BuyAndPictureClicksSendRequestsAndConfirmationsFillTheShop) {
    EconomyFixture f;
    f.openShop();
    QTest::mouseClick(&f.shop()->buyButton(1), Qt::LeftButton);
    QTest::mouseClick(&f.shop()->picture(4), Qt::LeftButton);
    EXPECT_EQ(f.requests(msgBuyItem, 2), (QStringList{"1", "4"}));

    // The confirmed credits 12.6 show as 13, in the shop and in the main window alike.
    ASSERT_TRUE(f.purchaseAccepted("1", "1", "12.6"));
    ShopWindow& s = *f.shop();
    EXPECT_EQ(s.currentStock(1).text(), QStringLiteral("1"));
    EXPECT_EQ(s.fundsLabel().text(), QStringLiteral("13"));
    EXPECT_EQ(f.credits(), QStringLiteral("13"));
    EXPECT_EQ(s.capacityLabel().text(), QStringLiteral("1 / 10"));
    EXPECT_EQ(s.statusLabel().text(), QStringLiteral("Item purchased"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("Item purchased"));
    EXPECT_EQ(f.purposeOf(0), PurposeServerMessage);
    // With 13 credits item 0 is still dimmed, so its price is above 13 as well.
    EXPECT_EQ(s.priceBackground(1), ShopWindow::kAffordablePrice);
    EXPECT_EQ(s.priceBackground(0), ShopWindow::kDimmedPrice);
}

TEST(EconomyOverTcp, ASaleGoesThroughTheCreditsSetterLikeAPurchase) {
    EconomyFixture f;
    f.own(1, 2);
    f.openShop();
    QTest::mouseClick(&f.shop()->sellButton(1), Qt::LeftButton);
    // The sell request goes out even with none of item 5 held; only the server's reply decides.
    QTest::mouseClick(&f.shop()->sellButton(5), Qt::LeftButton); // none held: still asked
    EXPECT_EQ(f.requests(msgSellItem, 2), (QStringList{"1", "5"}));

    ASSERT_TRUE(f.saleAccepted("1", "1", "12.6"));
    ShopWindow& s = *f.shop();
    EXPECT_EQ(s.currentStock(1).text(), QStringLiteral("1"));
    // The same whole credits in the shop and in the main window.
    EXPECT_EQ(s.fundsLabel().text(), QStringLiteral("13"));
    EXPECT_EQ(f.credits(), QStringLiteral("13"));
    // The stored funds themselves are whole: 12.6 is kept as 13.0, not merely shown rounded.
    EXPECT_EQ(f.self().funds(), 13.0);
    EXPECT_EQ(s.statusLabel().text(), QStringLiteral("Item sold"));
    EXPECT_EQ(s.capacityLabel().text(), QStringLiteral("1 / 10"));
}

// Items 6, -1, 32767 and -32768 all lie outside rows 0 to 5, and all five kinds of message,
// including Ann's powerup, must ignore them.
TEST(EconomyOverTcp, ItemsOutsideTheSixRowsChangeNothing) {
    EconomyFixture f;
    f.own(2, 1);
    f.openShop();
    f.shop()->setStatusText(QStringLiteral("before"));
    for (const char* item : {"6", "-1", "32767", "-32768"}) {
        ASSERT_TRUE(f.purchaseAccepted(item, "5", "99"));
        ASSERT_TRUE(f.saleAccepted(item, "5", "77"));
        ASSERT_TRUE(f.powerupOn(kSelfNode, item));
        ASSERT_TRUE(f.powerupOff(kSelfNode, item));
        ASSERT_TRUE(f.powerupOn(kAnnNode, item));
    }
    // Credits beyond the integer range in a confirmation: the confirmation is ignored.
    ASSERT_TRUE(f.purchaseAccepted("1", "5", "1e999"));
    // -1e20 is beyond the integer range too, so this sale is dropped even though item 2 is held.
    ASSERT_TRUE(f.saleAccepted("2", "0", "-1e20"));
    EXPECT_EQ(f.shop()->statusLabel().text(), QStringLiteral("before"));
    EXPECT_EQ(f.credits(), QStringLiteral("10"));
    // Still just the single item 2 bought by own(2, 1) before the loop.
    EXPECT_EQ(f.self().totalPowerups(), 1);
    EXPECT_EQ(f.self().powerup(2).count, 1);
    EXPECT_EQ(f.game().log().statusMessage(),
              QStringLiteral("Capture your opponents in a loop of your tail"));
}

// A refusal that arrives before the shop is opened is not kept: the shop opens with an empty
// status.
TEST(EconomyOverTcp, RefusalsShowInTheOpenShopOnly) {
    EconomyFixture f;
    ASSERT_TRUE(f.sendAndSettle(frame(msgPurchaseDenied, {"Closed shop"})));
    f.openShop();
    EXPECT_EQ(f.shop()->statusLabel().text(), QString());
    ASSERT_TRUE(f.sendAndSettle(frame(msgPurchaseDenied, {"You can't afford <b>that</b>"})));
    EXPECT_EQ(f.shop()->statusLabel().text(), QStringLiteral("You can't afford <b>that</b>"));
    // Plain text, so the server's markup shows literally instead of being rendered.
    EXPECT_EQ(f.shop()->statusLabel().textFormat(), Qt::PlainText);
    ASSERT_TRUE(f.sendAndSettle(frame(msgSaleDenied, {"Nothing to sell"})));
    EXPECT_EQ(f.shop()->statusLabel().text(), QStringLiteral("Nothing to sell"));
}

// A confirmation with no shop open updates the player without creating the window; the next shop
// reads the new stock and credits.
TEST(EconomyOverTcp, AConfirmationWhileTheShopIsClosedStillCounts) {
    EconomyFixture f;
    ASSERT_TRUE(f.purchaseAccepted("0", "2", "30"));
    EXPECT_EQ(f.shop(), nullptr);
    EXPECT_EQ(f.self().powerup(0).count, 2);
    EXPECT_EQ(f.credits(), QStringLiteral("30"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("Item purchased"));
    // Opened now, the shop shows them.
    f.openShop();
    EXPECT_EQ(f.shop()->currentStock(0).text(), QStringLiteral("2"));
    EXPECT_EQ(f.shop()->fundsLabel().text(), QStringLiteral("30"));
}

// own(3, 10) fills the capacity of 10, so the first Buy is refused locally with a status text and
// sends nothing.
TEST(EconomyOverTcp, AFullStoreSendsNothingUntilASaleMakesRoom) {
    EconomyFixture f;
    f.own(3, 10);
    f.openShop();
    QTest::mouseClick(&f.shop()->buyButton(0), Qt::LeftButton);
    EXPECT_EQ(f.shop()->statusLabel().text(),
              QStringLiteral("Cannot purchase powerup, you have no where to store it.  Check your "
                             "capacity, consider selling."));
    EXPECT_EQ(f.shop()->capacityLabel().text(), QStringLiteral("10 / 10"));
    ASSERT_TRUE(f.saleAccepted("3", "9", "20"));
    QTest::mouseClick(&f.shop()->buyButton(0), Qt::LeftButton);
    // requests returns every buy request sent, and there is just one, so the first, refused click
    // never reached the wire.
    EXPECT_EQ(f.requests(msgBuyItem, 1), (QStringList{"0"}));
}

TEST(EconomyOverTcp, DoneDiscardsTheShopAndTheNextOneIsFilledAgain) {
    EconomyFixture f;
    f.openShop();
    // A QPointer becomes null if the window is deleted, so comparing it afterwards never reads a
    // dangling pointer.
    QPointer<ShopWindow> first = f.shop();
    first->setStatusText(QStringLiteral("old"));
    QTest::mouseClick(&first->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(f.shopShown());
    f.own(4, 3);
    f.openShop();
    ASSERT_TRUE(f.shopShown());
    EXPECT_NE(f.shop(), first.data());
    EXPECT_EQ(f.shop()->statusLabel().text(), QString());
    EXPECT_EQ(f.shop()->currentStock(4).text(), QStringLiteral("3"));
}

// A round-over text received while the shop is closed becomes the status of the next shop opened,
// as plain text.
TEST(EconomyOverTcp, TheRoundOverTextHeadsTheShopAsPlainText) {
    EconomyFixture f;
    ASSERT_TRUE(f.sendAndSettle(frame(msgRoundOver, {"<h1>Zed</h1> won the round"})));
    f.openShop();
    EXPECT_EQ(f.shop()->statusLabel().text(), QStringLiteral("<h1>Zed</h1> won the round"));
    EXPECT_EQ(f.shop()->statusLabel().textFormat(), Qt::PlainText);
    // While the shop is open a round-over is ignored.
    ASSERT_TRUE(f.sendAndSettle(frame(msgRoundOver, {"another round"})));
    EXPECT_EQ(f.shop()->statusLabel().text(), QStringLiteral("<h1>Zed</h1> won the round"));
}

// The round-over leaves the local player dead with the Store button in its second state, which an
// opponent's respawn does not change.
TEST(EconomyOverTcp, TheOwnRespawnClosesTheShopAndGreysTheButtons) {
    EconomyFixture f;
    ASSERT_TRUE(f.sendAndSettle(frame(msgRoundOver, {"over"})));
    f.openShop();
    // An opponent's respawn leaves the shop alone.
    ASSERT_TRUE(f.sendAndSettle(frame(msgRespawn, {num(kAnnNode)})));
    EXPECT_TRUE(f.shopShown());
    EXPECT_TRUE(f.ann().isAlive());
    // The pixmap is converted to RGB32 before being compared with the sprite image.
    EXPECT_EQ(f.window().shopButton().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              f.app.game().sprites().btnStore[1]);

    ASSERT_TRUE(f.sendAndSettle(frame(msgRespawn, {num(kSelfNode)})));
    EXPECT_FALSE(f.shopShown());
    EXPECT_TRUE(f.self().isAlive());
    EXPECT_EQ(f.window().shopButton().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              f.app.game().sprites().btnStore[0]);
    EXPECT_EQ(f.window().spawnButton().pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              f.app.game().sprites().btnPlay[0]);
}

// A credits message changes the funds of whichever node it names; only the local player's funds
// reach the credits label.
TEST(EconomyOverTcp, CreditsAndAliveStatesActOnTheNamedPlayer) {
    EconomyFixture f;
    ASSERT_TRUE(f.sendAndSettle(frame(msgFunds, {num(kSelfNode), "12.6"})));
    EXPECT_EQ(f.credits(), QStringLiteral("13"));
    ASSERT_TRUE(f.sendAndSettle(frame(msgFunds, {num(kAnnNode), "44.5"})));
    // 44.5 becomes 44.0, a half going to the even neighbour, while 12.6 became 13.
    EXPECT_EQ(f.ann().funds(), 44.0);
    EXPECT_EQ(f.credits(), QStringLiteral("13"));
    // Credits beyond any whole number, and unknown nodes, are ignored.
    for (const char* amount : {"1e999", "-1e999", "1e20", "-1e20"})
        ASSERT_TRUE(f.sendAndSettle(frame(msgFunds, {num(kSelfNode), amount})));
    // Node 77 belongs to nobody, so this message is dropped.
    ASSERT_TRUE(f.sendAndSettle(frame(msgFunds, {"77", "99"})));
    EXPECT_EQ(f.credits(), QStringLiteral("13"));
    EXPECT_EQ(f.self().funds(), 13.0);
    EXPECT_EQ(f.ann().funds(), 44.0);

    // Each row gives the node, the alive value sent and who should be alive afterwards: "0" kills
    // the named player, any other value tried ("2", "-1") revives it, and an unknown node changes
    // nothing.
    const struct {
        int node;
        const char* alive;
        bool self, ann;
    } table[] = {
        {kAnnNode, "0", true, false},  {kAnnNode, "2", true, true},  {kSelfNode, "0", false, true},
        {kSelfNode, "-1", true, true}, {kAnnNode, "0", true, false}, {77, "0", true, false},
    };
    for (const auto& row : table) {
        ASSERT_TRUE(f.sendAndSettle(frame(msgAliveStatus, {num(row.node), row.alive})));
        EXPECT_EQ(f.self().isAlive(), row.self) << row.node << " " << row.alive;
        EXPECT_EQ(f.ann().isAlive(), row.ann) << row.node << " " << row.alive;
    }
    // A respawn for an unknown node revives nobody; Ann stays dead from the last row.
    ASSERT_TRUE(f.sendAndSettle(frame(msgRespawn, {"77"})));
    EXPECT_FALSE(f.ann().isAlive());
}

// Activating item 0, the shield, uses up one, runs it for 15 and sets the centre text.
TEST(EconomyOverTcp, PowerupsStartAndEndForTheLocalPlayer) {
    EconomyFixture f;
    f.own(0, 1);
    ASSERT_TRUE(f.powerupOn(kSelfNode, "0"));
    EXPECT_EQ(f.self().powerup(0).count, 0);
    EXPECT_TRUE(f.self().powerup(0).active);
    EXPECT_EQ(f.self().powerup(0).timeLeft, 15);
    EXPECT_EQ(f.game().log().statusMessage(), QStringLiteral("Shields up"));
    // Already running: a second confirmation changes nothing.
    ASSERT_TRUE(f.powerupOn(kSelfNode, "0"));
    EXPECT_EQ(f.self().powerup(0).count, 0);

    ASSERT_TRUE(f.powerupOff(kSelfNode, "0"));
    EXPECT_FALSE(f.self().powerup(0).active);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Zed's shield has collapsed!!"));
    EXPECT_EQ(f.purposeOf(0), PurposeLocalNotice);

    // An EMP is used up but never runs.
    f.own(5, 2);
    ASSERT_TRUE(f.powerupOn(kSelfNode, "5"));
    EXPECT_EQ(f.self().powerup(5).count, 1);
    EXPECT_FALSE(f.self().powerup(5).active);
    EXPECT_EQ(f.game().log().statusMessage(), QStringLiteral("Electro-Magnetic Pulse"));
}

// An opponent's powerup turns on with its count held at 0 and a time of 5 for the turbo, and sets
// no centre text.
TEST(EconomyOverTcp, PowerupsStartAndEndForOpponentsWithoutCentreTexts) {
    EconomyFixture f;
    ASSERT_TRUE(f.powerupOn(kAnnNode, "1"));
    EXPECT_TRUE(f.ann().powerup(1).active);
    EXPECT_EQ(f.ann().powerup(1).count, 0); // not below 0
    EXPECT_EQ(f.ann().powerup(1).timeLeft, 5);
    EXPECT_EQ(f.game().log().statusMessage(),
              QStringLiteral("Capture your opponents in a loop of your tail"));
    ASSERT_TRUE(f.powerupOff(kAnnNode, "1"));
    EXPECT_FALSE(f.ann().powerup(1).active);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Ann's turbo has shorted out!!"));
    // A node nobody has: nothing happens to anybody.
    ASSERT_TRUE(f.powerupOn(77, "3"));
    EXPECT_FALSE(f.ann().powerup(3).active);
    EXPECT_FALSE(f.self().powerup(3).active);
    ASSERT_TRUE(f.powerupOn(kAnnNode, "3"));
    ASSERT_TRUE(f.powerupOff(77, "3"));
    EXPECT_TRUE(f.ann().powerup(3).active);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Ann's turbo has shorted out!!"));
}

// F1 to F6 request items 0 to 5, from the canvas or the chat line, whatever the modifiers, without
// touching the chat text; F1 gives "0", Shift+F2 gives "1", F6 gives "5".
TEST(EconomyOverTcp, FunctionKeysFireFromTheCanvasAndFromTheChatLine) {
    EconomyFixture f;
    f.own(0, 1);
    f.own(1, 1);
    f.own(5, 1);
    QTest::keyClick(&f.window().canvas(), Qt::Key_F1);
    f.window().chatLine().setText(QStringLiteral("abc"));
    QTest::keyClick(&f.window().chatLine(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(f.window().chatLine().text(), QStringLiteral("abc"));
    // F6 without a running shield is refused here, and F7 is no powerup key.
    QTest::keyClick(&f.window().chatLine(), Qt::Key_F6);
    QTest::keyClick(&f.window().canvas(), Qt::Key_F7);
    EXPECT_EQ(
        f.logLine(0),
        QStringLiteral(
            "Refusing to activate EMP, doing so without your shield active will kill you too!!!"));
    // With the shield running, F6 is no longer refused and sends its request.
    ASSERT_TRUE(f.powerupOn(kSelfNode, "0"));
    QTest::keyClick(&f.window().chatLine(), Qt::Key_F6);
    EXPECT_EQ(f.requests(msgActivatePowerup, 3), (QStringList{"0", "1", "5"}));
    EXPECT_EQ(f.window().chatLine().text(), QStringLiteral("abc"));
}

} // namespace
} // namespace kv::test
