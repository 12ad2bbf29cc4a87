/*
 * Checks how Player runs powerups and the shop: start and end messages, the per-second countdown,
 * purchase and sale requests against a capacity of 10, confirmations and filling the shop form.
 * Each fixture has the local player "me" in colour 3 and the opponent "Ann" in colour 0, so the
 * logged lines show whose event they report. In these tests only the local player's events set
 * status text, play sounds or fill the shop.
 */
#include "support/core/CoreFakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct PowerupFixture : GameFixture {
    Player& self;
    Player& opp;
    PowerupFixture() : self(game->localPlayer()), opp(game->addPlayerSlot()) {
        self.init(3, -1, 1, QStringLiteral("me"));
        opp.init(0, 0, 20, QStringLiteral("Ann"));
    }
    // Index 0 is the newest chat line.
    QString logLine(int i) { return game->log().chatLine(i).text; }
    QString status() { return game->log().statusMessage(); }
};

// Each row is a slot, whether it keeps running, its seconds, the status text on start and the line
// logged on end. Activation spends one of the two held, plays sound slot + 3, and the end stops
// that same sound; EMP, slot 5, never runs, so its end logs nothing.
TEST(Powerups, ServerStartsAndEndsByTheTable) {
    const struct {
        int slot;
        bool runs;
        int seconds;
        const char* startText;
        const char* endText;
    } table[] = {
        {0, true, 15, "Shields up", "me's shield has collapsed!!"},
        {1, true, 5, "Turbo Boost", "me's turbo has shorted out!!"},
        {2, true, 5, "Charged Tail", "me's charged tails ended abruptly!!"},
        {3, true, 5, "Extended Tail", "me's long tails ended abruptly!!"},
        {4, true, 1, "Laser Blast", "me's laser has shorted out!!"},
        {5, false, 0, "Electro-Magnetic Pulse", nullptr},
    };
    for (const auto& row : table) {
        PowerupFixture f;
        f.self.powerup(row.slot).count = 2;
        f.self.activatePowerup(row.slot);
        EXPECT_EQ(f.self.powerup(row.slot).count, 1) << row.slot;
        EXPECT_EQ(f.self.powerup(row.slot).active, row.runs) << row.slot;
        EXPECT_EQ(f.self.powerup(row.slot).timeLeft, row.seconds) << row.slot;
        EXPECT_EQ(f.status(), QString::fromLatin1(row.startText));
        EXPECT_EQ(f.sound.played, std::vector<int>{row.slot + 3});

        const QString before = f.logLine(0);
        f.self.unactivatePowerup(row.slot);
        EXPECT_FALSE(f.self.powerup(row.slot).active);
        EXPECT_EQ(f.logLine(0), row.endText ? QString::fromLatin1(row.endText) : before);
        EXPECT_EQ(f.sound.stopped, std::vector<int>{row.slot + 3});
    }
}

// An opponent's activation runs even with nothing held, keeping the count at 0, and a second
// activation while running spends nothing. Slots outside 0 to 5, down to the int16 limits, change
// and log nothing.
TEST(Powerups, OpponentsStartAndEndWithoutCentreTextOrSound) {
    PowerupFixture f;
    const QString status = f.status();
    f.opp.activatePowerup(puTurbo);
    EXPECT_TRUE(f.opp.powerup(puTurbo).active);
    EXPECT_EQ(f.opp.powerup(puTurbo).count, 0); // not below 0
    f.opp.powerup(puTurbo).count = 3;
    f.opp.activatePowerup(puTurbo); // already running
    EXPECT_EQ(f.opp.powerup(puTurbo).count, 3);
    f.opp.unactivatePowerup(puTurbo);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Ann's turbo has shorted out!!"));
    EXPECT_EQ(f.status(), status);
    EXPECT_TRUE(f.sound.played.empty());
    EXPECT_TRUE(f.sound.stopped.empty());
    for (int slot : {-1, 6, 32767, -32768}) {
        f.opp.activatePowerup(slot);
        f.opp.unactivatePowerup(slot);
    }
    EXPECT_EQ(f.logLine(0), QStringLiteral("Ann's turbo has shorted out!!"));
}

// The countdown against the clock's seconds since midnight, rounded: one step at the first pass
// of each new rounded second, across midnight too.
TEST(Powerups, ConfirmedPowerupsCountDownToTheirFadeAcrossMidnight) {
    PowerupFixture f;
    f.clock.seconds = 86396.2;
    f.self.tickPowerups(); // the clock's second is taken
    f.opp.tickPowerups();
    f.self.activatePowerup(puTurbo);
    f.opp.activatePowerup(puTurbo);
    // The pre-tick took second 86396, so turbo's 5 seconds start there: 86396.4 is still 86396,
    // 86396.6 rounds to 86397 for 4, 86399.7 to 86400 for 2, then 0.2 is second 0 for 1 and 0.6 is
    // second 1 for 0.
    const struct {
        double seconds;
        int left;
    } steps[] = {
        {86396.4, 5}, {86396.6, 4}, {86397.4, 4}, {86398.1, 3}, {86399.7, 2}, // 86400
        {0.2, 1},     {0.4, 1},     {0.6, 0},
    };
    for (const auto& s : steps) {
        f.clock.seconds = s.seconds;
        f.self.tickPowerups();
        f.opp.tickPowerups();
        EXPECT_EQ(f.self.powerup(puTurbo).timeLeft, s.left) << s.seconds;
        EXPECT_EQ(f.opp.powerup(puTurbo).timeLeft, s.left) << s.seconds;
        EXPECT_EQ(f.self.powerup(puTurbo).active, s.left > 0) << s.seconds;
    }
    EXPECT_FALSE(f.opp.powerup(puTurbo).active);
    EXPECT_EQ(f.logLine(0), QStringLiteral("Powerup faded..."));
    EXPECT_EQ(f.status(), QStringLiteral("Powerup faded"));
    // The fade stops no sound; only the local player's fade was logged.
    EXPECT_TRUE(f.sound.stopped.empty());
    EXPECT_NE(f.logLine(1), QStringLiteral("Powerup faded..."));
}

// Four shields and six EMPs fill the capacity of 10, so the purchase is refused locally with sound
// 2; after the sale leaves five EMPs, 9 are held and the buy goes out. A sale is sent without
// checking stock.
TEST(Powerups, AFullStoreRefusesBeforeSendingAndASaleMakesRoom) {
    PowerupFixture f;
    f.shop.visible = true;
    f.self.powerup(puShield).count = 4;
    f.self.powerup(puEmp).count = 6;
    f.self.purchaseItem(puTurbo);
    EXPECT_TRUE(f.sender.sent.empty());
    EXPECT_EQ(f.shop.status,
              QStringLiteral("Cannot purchase powerup, you have no where to store it.  Check your "
                             "capacity, consider selling."));
    EXPECT_EQ(f.shop.capacity, QStringLiteral("10 / 10"));
    EXPECT_EQ(f.sound.played, std::vector<int>{2});

    f.self.sellItemAccepted(puEmp, 5, 50);
    f.self.purchaseItem(puTurbo);
    f.self.sellItem(puChargedTail); // none held: asked all the same
    ASSERT_EQ(f.sender.sent.size(), 2u);
    EXPECT_EQ(f.sender.sent[0].type, msgBuyItem);
    EXPECT_EQ(f.sender.sent[0].fields, QStringList{QStringLiteral("1")});
    EXPECT_EQ(f.sender.sent[1].type, msgSellItem);
    EXPECT_EQ(f.sender.sent[1].fields, QStringList{QStringLiteral("2")});
}

// Credits are rounded half to even for both labels: 12.5 shows 12, -3.5 shows -4, and the int32
// maximum fits exactly.
TEST(Powerups, ConfirmationsShowTheSameWholeCreditsInTheShopAndTheWindow) {
    const struct {
        bool purchase;
        double credits;
        const char* shop;
        const char* window;
    } table[] = {
        {true, 12.6, "13", "13"},  {false, 12.6, "13", "13"},
        {false, 12.5, "12", "12"}, {true, 2147483647.0, "2147483647", "2147483647"},
        {false, -3.5, "-4", "-4"},
    };
    for (const auto& row : table) {
        PowerupFixture f;
        f.shop.visible = true;
        if (row.purchase)
            f.self.purchaseAccepted(puLaser, 2, row.credits);
        else
            f.self.sellItemAccepted(puLaser, 2, row.credits);
        EXPECT_EQ(f.shop.funds, QString::fromLatin1(row.shop)) << row.credits;
        EXPECT_EQ(f.view.credits, QString::fromLatin1(row.window)) << row.credits;
        EXPECT_EQ(f.shop.stock[puLaser], QStringLiteral("2"));
        EXPECT_EQ(f.shop.status,
                  row.purchase ? QStringLiteral("Item purchased") : QStringLiteral("Item sold"));
        EXPECT_EQ(f.shop.capacity, QStringLiteral("2 / 10"));
        EXPECT_EQ(f.shop.pricesColoured, 1);
    }
}

// With the shop closed its status and funds labels stay as they were, while counts and the
// window's credits still change.
TEST(Powerups, ConfirmationsWithTheShopClosedLeaveItsLabelsAlone) {
    PowerupFixture f;
    f.self.purchaseAccepted(puShield, 1, 5);
    f.self.sellItemAccepted(puShield, 0, 9);
    EXPECT_EQ(f.self.powerup(puShield).count, 0);
    EXPECT_EQ(f.view.credits, QStringLiteral("9"));
    EXPECT_EQ(f.logLine(0), QStringLiteral("Item purchased")); // a sale logs nothing
    EXPECT_EQ(f.shop.status, QString());
    EXPECT_EQ(f.shop.funds, QStringLiteral("0"));
}

// An opponent's call leaves the form untouched; the local player's fills funds, stock and capacity
// against 10.
TEST(Powerups, OnlyTheLocalPlayerFillsTheShop) {
    PowerupFixture f;
    f.self.powerup(puLongTail).count = 3;
    f.opp.populatePowerupsForm();
    EXPECT_EQ(f.shop.funds, QStringLiteral("0"));
    f.self.populatePowerupsForm();
    EXPECT_EQ(f.shop.funds, QStringLiteral("10"));
    EXPECT_EQ(f.shop.stock[puLongTail], QStringLiteral("3"));
    EXPECT_EQ(f.shop.capacity, QStringLiteral("3 / 10"));
    EXPECT_EQ(f.shop.pricesColoured, 1);
}

} // namespace
} // namespace kv::test
