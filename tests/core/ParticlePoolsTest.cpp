// The particle pools: quarks made at login, explosion debris spawned and retired, the server
// balls' slots and their index by id; and survival mode's checks over the quarks.

#include "core/draw/ParticlePainter.h"
#include "support/core/CoreFakes.h"
#include "support/core/SpriteSizes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Unlike PaintFixture's logIn, this one also makes the quarks and marks the player connected. The
// accessors reach the three pools inside the game's ParticlePools.
struct PoolFixture : GameFixture {
    PoolFixture() { giveSpriteSizes(sprites); }
    ParticlePools& pools() { return game->particles(); }
    ExplosionPool& debris() { return game->particles().explosionParticles; }
    NetParticlePool& balls() { return game->particles().netParticles; }
    void logIn(Point2D at) {
        Player& self = game->localPlayer();
        self.init(0, -1, 1, QStringLiteral("me"));
        self.addWaypoint(at);
        // The quarks are placed around the player, so the waypoint that positions the player must
        // come first.
        game->createQuarks();
        self.setConnected(true);
    }
    // Nums of the debris pool in order, and the x of each piece.
    std::vector<int> debrisNums() {
        std::vector<int> out;
        for (std::size_t i = 0; i < debris().size(); ++i)
            out.push_back(debris()[i].num);
        return out;
    }
    std::vector<float> debrisXs() {
        std::vector<float> out;
        for (std::size_t i = 0; i < debris().size(); ++i)
            out.push_back(debris()[i].pos.x);
        return out;
    }
    // Every spawned piece starts at (x, 0).
    void spawnAt(float x, int count) { debris().spawn({x, 0}, count, game->particleScene()); }
};

// --- quarks ---

TEST(Quarks, EachLoginReplacesAll150AroundThePlayer) {
    // A login makes 150 quarks numbered by their slot, each within one canvas width of the player
    // on x.
    PoolFixture f;
    f.logIn({20000, 20000});
    ASSERT_EQ(f.pools().quarks.size(), 150u);
    for (std::size_t i = 0; i < 150; ++i) {
        const Particle& q = f.pools().quarks[i];
        EXPECT_EQ(q.num, static_cast<int>(i));
        EXPECT_EQ(q.kind, KindQuark);
        EXPECT_LE(std::abs(q.pos.x - 20000), static_cast<float>(f.canvas.width()));
    }
    // Changing one quark's kind shows that the next login replaces every quark, since all of them
    // are quarks again around the new place.
    f.pools().quarks[3].kind = KindInert;
    f.logIn({80000, 10000});
    ASSERT_EQ(f.pools().quarks.size(), 150u);
    for (const Particle& q : f.pools().quarks) {
        EXPECT_EQ(q.kind, KindQuark);
        EXPECT_LE(std::abs(q.pos.x - 80000), static_cast<float>(f.canvas.width()));
        EXPECT_LE(std::abs(q.pos.y - 10000), static_cast<float>(f.canvas.height()));
    }
}

// The menu marks are read during the step. With QuarkStars a quark is drawn grey (150,150,150) and
// stands still. With QuarkQuarks it is drawn with its own colour, 50 lower in each channel:
// (200,100,60) becomes (150,50,10).
TEST(Quarks, TheMenuSwitchesTheirLookAndDriftFromTheNextFrame) {
    PoolFixture f;
    f.logIn({50000, 50000});
    ParticlePools& pools = f.pools();
    pools.quarks.resize(1);
    Particle& q = pools.quarks[0];
    q.pos = {50000, 50000};
    q.speed = {10, 0};
    q.depth = 5;
    q.quarkColour = {200, 100, 60};
    q.viewW = q.viewH = 20000;
    f.view.marks[MenuMark::QuarkStars] = true;
    f.game->stepConnected();
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Circle).back().colour, (ColourRGB{150, 150, 150}));
    EXPECT_EQ(q.pos.x, 50000) << "stars stand still";
    f.view.marks[MenuMark::QuarkStars] = false;
    f.view.marks[MenuMark::QuarkQuarks] = true;
    f.canvas.ops.clear();
    f.game->stepConnected();
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Circle).back().colour, (ColourRGB{150, 50, 10}));
    // With speed 10 and depth 5 the quark moves 10 * 10 / 15, about 6.67, which is less than its
    // speed.
    EXPECT_FLOAT_EQ(q.pos.x, 50000 + 10 * 10.0f / 15.0f);
}

// --- explosion debris ---

TEST(Quarks, AnotherKindIsSetUpInPlaceInEachSlot) {
    PoolFixture f;
    // Changing the kind before any login finds no quarks and adds none.
    f.pools().setQuarkKind(KindInert, f.game->particleScene());
    EXPECT_TRUE(f.pools().quarks.empty()) << "none before the first login";
    f.logIn({50000, 50000});
    std::vector<Particle>& quarks = f.pools().quarks;
    const std::vector<Particle> before = quarks;
    // This counts the slots whose position and num are unchanged since the snapshot.
    auto keptPlaces = [&] {
        int kept = 0;
        for (std::size_t i = 0; i < quarks.size(); ++i)
            kept += quarks[i].pos == before[i].pos && quarks[i].num == static_cast<int>(i);
        return kept;
    };
    // Inert: where it stands, with the speed it had.
    f.pools().setQuarkKind(KindInert, f.game->particleScene());
    ASSERT_EQ(quarks.size(), 150u);
    EXPECT_EQ(keptPlaces(), 150);
    for (std::size_t i = 0; i < quarks.size(); ++i) {
        EXPECT_EQ(quarks[i].kind, KindInert);
        EXPECT_EQ(quarks[i].speed, before[i].speed);
    }
    // Debris: where it stands, a debris speed; a kind of no meaning keeps its place too.
    for (std::uint8_t kind : {std::uint8_t{KindDebris}, std::uint8_t{200}}) {
        f.pools().setQuarkKind(kind, f.game->particleScene());
        EXPECT_EQ(keptPlaces(), 150);
        for (const Particle& q : quarks)
            EXPECT_EQ(q.kind, kind);
    }
    // Quarks again: each picks a new place around the player.
    for (Particle& q : quarks)
        q.pos = {10, 10};
    // Every quark was moved to (10, 10) first, so their being near 50000 now shows that switching
    // back to quarks picks new places around the player.
    f.pools().setQuarkKind(KindQuark, f.game->particleScene());
    for (const Particle& q : quarks) {
        EXPECT_EQ(q.kind, KindQuark);
        EXPECT_LE(std::abs(q.pos.x - 50000), static_cast<float>(f.canvas.width()));
        EXPECT_LE(std::abs(q.pos.y - 50000), static_cast<float>(f.canvas.height()));
    }
}

TEST(ExplosionDebris, SpawnAddsCountPiecesNumberedAfterTheOthers) {
    struct Case {
        int count;
        std::vector<int> nums;
    };
    // Counts of 0 and -3 add nothing. Three pieces after two give nums 0 to 4, with the new pieces
    // at x 20.
    const Case cases[] = {{0, {0, 1}}, {-3, {0, 1}}, {3, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        PoolFixture f;
        f.spawnAt(10, 2);
        f.spawnAt(20, c.count);
        EXPECT_EQ(f.debrisNums(), c.nums) << c.count;
        for (std::size_t i = 2; i < f.debris().size(); ++i) {
            EXPECT_EQ(f.debris()[i].pos.x, 20);
            EXPECT_EQ(f.debris()[i].kind, KindDebris);
        }
    }
}

// One spawn of 30000 is cut at kMaxDebris, and a later spawn of one adds nothing.
TEST(ExplosionDebris, SpawnStopsAtTheCap) {
    PoolFixture f;
    f.spawnAt(0, 30000);
    EXPECT_EQ(f.debris().size(), ExplosionPool::kMaxDebris);
    f.spawnAt(0, 1);
    EXPECT_EQ(f.debris().size(), ExplosionPool::kMaxDebris);
}

TEST(ExplosionDebris, RetiredPiecesLeaveAfterwardsAndTheRestAreRenumbered) {
    struct Case {
        int pieces;
        std::vector<std::size_t> retire;
        std::vector<float> keptXs;
    };
    // Retiring index 5 out of 3 pieces removes nothing. Retiring 3, 0 and 3 again removes only two
    // pieces, because a repeated retire counts once.
    const Case cases[] = {
        {3, {1}, {0, 2}},
        {1, {0}, {}},
        {3, {5}, {0, 1, 2}},
        {4, {3, 0, 3}, {1, 2}},
    };
    for (const Case& c : cases) {
        PoolFixture f;
        for (int i = 0; i < c.pieces; ++i)
            f.spawnAt(static_cast<float>(i), 1);
        for (std::size_t r : c.retire)
            f.debris().retire(r);
        // retire only marks a piece; the pool keeps its size until dropRetired removes the marked
        // pieces and renumbers the rest.
        EXPECT_EQ(f.debris().size(), static_cast<std::size_t>(c.pieces)) << "not before the drop";
        f.debris().dropRetired();
        EXPECT_EQ(f.debrisXs(), c.keptXs);
        std::vector<int> nums(c.keptXs.size());
        for (std::size_t i = 0; i < nums.size(); ++i)
            nums[i] = static_cast<int>(i);
        EXPECT_EQ(f.debrisNums(), nums);
    }
}

// Pieces spawned after a retire but before the drop are appended and kept. The drop removes only
// the marked piece, leaving x 1, 5, 5 renumbered 0 to 2.
TEST(ExplosionDebris, AnExplosionDuringAWalkJoinsAfterTheRetiredPieceIsDropped) {
    PoolFixture f;
    f.spawnAt(0, 1);
    f.spawnAt(1, 1);
    f.debris().retire(0); // its life ended while the pool was painted
    f.spawnAt(5, 2);      // a death in the same frame
    f.debris().dropRetired();
    EXPECT_EQ(f.debrisXs(), (std::vector<float>{1, 5, 5}));
    EXPECT_EQ(f.debrisNums(), (std::vector<int>{0, 1, 2}));
}

// Debris that tick past its life while painted: pieces in `expiring` expire in this paint.
TEST(ExplosionDebris, PiecesThatExpireMidWalkAreDroppedAfterItAndNothingElseIsSkipped) {
    PoolFixture f;
    f.logIn({50000, 50000});
    f.clock.seconds = 200;
    for (int i = 0; i < 5; ++i)
        f.spawnAt(50000.0f + 100.0f * static_cast<float>(i), 1);
    // Every piece has already ticked in second 200 with 4 ticks used, so none of them ends in this
    // paint.
    for (std::size_t i = 0; i < 5; ++i) {
        f.debris()[i].pos.y = 50000;
        f.debris()[i].lastSecond = 200;
        f.debris()[i].lifeCount = 4;
    }
    for (std::size_t i : {1u, 3u}) {
        // Pieces 1 and 3 last ticked in second 199 with their life used up, so the paint in second
        // 200 ends both during the walk.
        f.debris()[i].lastSecond = 199;
        f.debris()[i].lifeCount = kDebrisLifeTicks;
    }
    paintParticles(f.pools(), {f.canvas, f.sprites, f.game->camera(), true, 200});
    // Pieces 0, 2 and 4 drawn (two copies each); 1 and 3 gone afterwards.
    EXPECT_EQ(f.canvas.opsOf(DrawOp::Copy).size(), 6u);
    // The survivors keep their order and are renumbered 0 to 2.
    EXPECT_EQ(f.debrisXs(), (std::vector<float>{50000, 50200, 50400}));
    EXPECT_EQ(f.debrisNums(), (std::vector<int>{0, 1, 2}));
}

TEST(ExplosionDebris, AQuarkTurnedToDebrisRemovesNoDebrisWhenItsLifeEnds) {
    PoolFixture f;
    f.logIn({50000, 50000});
    f.spawnAt(50000, 3);
    // The quark turned into debris has index 1, the same as a piece in the debris pool. When its
    // life ends, it must remove nothing from the debris pool.
    Particle& q = f.pools().quarks[1]; // index 1, as is a piece of debris
    q.init(1, KindDebris, q.pos.x, q.pos.y, f.game->particleScene());
    q.lifeCount = kDebrisLifeTicks;
    for (std::size_t i = 0; i < 3; ++i)
        f.debris()[i].lastSecond = 300;
    // Over three paints the quark runs out its life, while the debris pieces are reset each frame
    // so they never expire.
    f.clock.seconds = 300;
    for (int frame = 0; frame < 3; ++frame) {
        paintParticles(f.pools(), {f.canvas, f.sprites, f.game->camera(), true, f.clock.seconds});
        f.clock.seconds += 1;
        // Every life tick of the debris pool: reset so that only the quark expires.
        for (std::size_t i = 0; i < f.debris().size(); ++i)
            f.debris()[i].lifeCount = 1;
    }
    EXPECT_EQ(f.debris().size(), 3u);
    EXPECT_EQ(f.pools().quarks.size(), 150u);
}

TEST(ExplosionDebris, ADyingPlayerSpawnsOnePiecePerCapture) {
    PoolFixture f;
    f.logIn({50000, 50000});
    Player& opp = f.game->addPlayerSlot();
    opp.init(1, 0, 7, QStringLiteral("them"));
    opp.addWaypoint({51000, 52000});
    // A death with no captures spawns no debris.
    opp.die();
    EXPECT_TRUE(f.debris().empty());
    opp.respawn();
    opp.receiveCapture(2);
    opp.receiveCapture(3);
    // After a respawn, two captures make the next death spawn two pieces at the player's position.
    opp.die();
    ASSERT_EQ(f.debris().size(), 2u);
    EXPECT_EQ(f.debris()[1].pos, (Point2D{51000, 52000}));
}

// --- server balls ---

TEST(ServerBalls, ANewBallTakesTheLowestFreeSlotOrANewOne) {
    // Removing "c" and "a" frees slots 2 and 0. New ids take the lowest free slot first: "f" goes
    // into 0 and "g" into 2, then "h" opens new slot 5. size counts the slots, while spawnedCount
    // counts the live balls.
    PoolFixture f;
    NetParticlePool& b = f.balls();
    for (const char* id : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(b.add(QString::fromLatin1(id), 1, 0, 0, 0, 0));
    b.remove(QStringLiteral("c"));
    b.remove(QStringLiteral("a"));
    EXPECT_EQ(b.newSlot(), 0);
    ASSERT_TRUE(b.add(QStringLiteral("f"), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(QStringLiteral("f")), 0);
    ASSERT_TRUE(b.add(QStringLiteral("g"), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(QStringLiteral("g")), 2);
    EXPECT_EQ(b.size(), 5);
    ASSERT_TRUE(b.add(QStringLiteral("h"), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(QStringLiteral("h")), 5);
    EXPECT_EQ(b.size(), 6);
    EXPECT_EQ(b.spawnedCount(), 6);
}

TEST(ServerBalls, IdsAreFoundInTheLowestSlotFreeSlotsIncluded) {
    PoolFixture f;
    NetParticlePool& b = f.balls();
    b.add(QStringLiteral("A"), 1, 0, 0, 0, 0);
    b.add(QStringLiteral("A"), 2, 0, 0, 0, 0);
    b.add(QStringLiteral("a"), 3, 0, 0, 0, 0);
    // Ids are not unique: "A" is added twice, and find returns the lowest slot that holds the id.
    b.add(QString(), 4, 0, 0, 0, 0);
    EXPECT_EQ(b.find(QStringLiteral("A")), 0);
    EXPECT_EQ(b.find(QStringLiteral("a")), 2) << "case counts";
    EXPECT_EQ(b.find(QString()), 3) << "an empty id is an id";
    EXPECT_EQ(b.find(QStringLiteral("B")), std::nullopt);
    b.remove(QStringLiteral("A"));
    EXPECT_FALSE(b.slot(0).spawned);
    EXPECT_TRUE(b.slot(1).spawned) << "only the lower one";
    b.move(QStringLiteral("A"), 10, 10);
    EXPECT_TRUE(b.slot(0).started) << "moves still reach the lower, removed one";
    EXPECT_FALSE(b.slot(1).started);
    // A new ball in slot 0 takes it over with its own id.
    b.add(QStringLiteral("Z"), 5, 0, 0, 0, 0);
    EXPECT_EQ(b.find(QStringLiteral("Z")), 0);
    EXPECT_EQ(b.find(QStringLiteral("A")), 1);
    // Moves and removes naming an unknown id do nothing. Four balls stay spawned: "Z", "A" in slot
    // 1, "a" and the ball in slot 3.
    b.move(QStringLiteral("nobody"), 1, 1);
    b.remove(QStringLiteral("nobody"));
    EXPECT_EQ(b.spawnedCount(), 4);
}

// Colours must fit 0 to 255, so 256 and -1 are refused without taking a slot.
TEST(ServerBalls, AColourOutsideAByteTakesNoSlot) {
    PoolFixture f;
    EXPECT_FALSE(f.balls().add(QStringLiteral("x"), 256, 0, 0, 0, 0));
    EXPECT_FALSE(f.balls().add(QStringLiteral("x"), -1, 0, 0, 0, 0));
    EXPECT_EQ(f.balls().size(), 0);
    EXPECT_TRUE(f.balls().add(QStringLiteral("x"), 10, 0, 0, 0, 0));
    EXPECT_EQ(f.balls().slot(0).colour, 10);
}

TEST(ServerBalls, WhenAllSlotsAreInUseThereIsNoSlot) {
    PoolFixture f;
    NetParticlePool& b = f.balls();
    // Slot numbers are 16-bit: 0..32766 exist, 32767 slots in all.
    for (int i = 0; i < 32767; ++i)
        ASSERT_TRUE(b.add(QString::number(i), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(QStringLiteral("32766")), 32766);
    EXPECT_EQ(b.newSlot(), std::nullopt);
    EXPECT_FALSE(b.add(QStringLiteral("one more"), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.size(), 32767);
    EXPECT_EQ(b.find(QStringLiteral("one more")), std::nullopt);
    // Freeing slot 30000 makes it the only free slot, so the id refused before now gets it.
    b.remove(QStringLiteral("30000"));
    EXPECT_TRUE(b.add(QStringLiteral("one more"), 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(QStringLiteral("one more")), 30000);
}

TEST(ServerBalls, IdsLongerThanTheBoundAreNeverStoredOrFound) {
    // 256 characters is the longest id accepted, and 257 is refused.
    const QString longest(256, QLatin1Char('x'));
    const QString tooLong = longest + QLatin1Char('x');
    PoolFixture f;
    NetParticlePool& b = f.balls();
    ASSERT_TRUE(b.add(longest, 1, 0, 0, 0, 0));
    EXPECT_EQ(b.find(longest), 0);
    EXPECT_FALSE(b.add(tooLong, 2, 0, 0, 0, 0));
    EXPECT_EQ(b.size(), 1) << "no slot taken";
    EXPECT_EQ(b.find(tooLong), std::nullopt);

    // A too long add takes no free slot either, and a free slot keeps what it held.
    ASSERT_TRUE(b.add(QStringLiteral("B"), 3, 0, 0, 0, 0));
    b.remove(QStringLiteral("B"));
    // The refused add leaves free slot 1 as it was: unspawned and still holding "B" and colour 3.
    EXPECT_FALSE(b.add(tooLong, 4, 0, 0, 0, 0));
    ASSERT_EQ(b.size(), 2);
    EXPECT_FALSE(b.slot(1).spawned);
    EXPECT_EQ(b.slot(1).id, QStringLiteral("B"));
    EXPECT_EQ(b.slot(1).colour, 3);

    // Moves and removes naming a too long id (here one whose first 256 characters are the
    // stored id) reach nothing.
    b.move(longest, 100, 100);
    b.move(tooLong, 200, 200);
    b.move(tooLong, 300, 300);
    // Only the move naming the stored id reached slot 0. The too long ones set no position and
    // queued no point.
    EXPECT_EQ(b.slot(0).pos, (Point2D{100, 100}));
    EXPECT_TRUE(b.slot(0).waypoints.empty());
    b.remove(tooLong);
    EXPECT_TRUE(b.slot(0).spawned);
    EXPECT_EQ(b.spawnedCount(), 1);
}

TEST(ServerBalls, ALoginFreesEveryBallOfTheEarlierConnection) {
    PoolFixture f;
    NetParticlePool& b = f.balls();
    b.add(QStringLiteral("A"), 1, 0, 0, 0, 0);
    b.add(QStringLiteral("B"), 1, 0, 0, 0, 0);
    b.move(QStringLiteral("B"), 100, 100);
    b.move(QStringLiteral("B"), 200, 100);
    // freeAll unspawns every slot but keeps them, along with the stale ball's queued points.
    b.freeAll();
    EXPECT_EQ(b.spawnedCount(), 0);
    EXPECT_EQ(b.size(), 2) << "slots stay";
    EXPECT_FALSE(b.slot(0).spawned);
    EXPECT_FALSE(b.slot(1).spawned);
    // The next connection's "B" takes slot 0, and its moves reach it, not the stale one.
    b.add(QStringLiteral("B"), 2, 0, 0, 0, 0);
    // The new "B" takes slot 0, the lowest free slot, so find reaches it before the stale "B" in
    // slot 1, and its moves land there.
    EXPECT_EQ(b.find(QStringLiteral("B")), 0);
    b.move(QStringLiteral("B"), 300, 300);
    EXPECT_EQ(b.slot(0).pos, (Point2D{300, 300}));
}

TEST(ServerBalls, MovesToARemovedBallQueueNoMoreThanTheCap) {
    PoolFixture f;
    NetParticlePool& b = f.balls();
    b.add(QStringLiteral("A"), 1, 0, 0, 0, 0);
    b.remove(QStringLiteral("A"));
    // Moves keep reaching a removed ball's slot. Its queue keeps only the newest kMaxQueuedPoints
    // points, so the front is x 1000 - kMaxQueuedPoints.
    for (int i = 0; i < 1000; ++i)
        b.move(QStringLiteral("A"), static_cast<float>(i), 5);
    EXPECT_EQ(b.slot(0).waypoints.size(), kMaxQueuedPoints);
    EXPECT_EQ(b.slot(0).waypoints.front().x, 1000 - static_cast<float>(kMaxQueuedPoints));
}

TEST(ServerBalls, OnlySpawnedBallsArePaintedAndMoved) {
    PoolFixture f;
    f.logIn({50000, 50000});
    f.pools().quarks.clear();
    NetParticlePool& b = f.balls();
    // Both balls start at 50000 with a point queued at 51400. Only "B", still spawned, is drawn
    // and steps to 50200, while the removed "A" stays put.
    b.add(QStringLiteral("A"), 1, 50000, 50000, 0, 0);
    b.add(QStringLiteral("B"), 2, 50000, 50000, 0, 0);
    for (const char* id : {"A", "B"}) {
        b.move(QString::fromLatin1(id), 50000, 50000);
        b.move(QString::fromLatin1(id), 51400, 50000);
    }
    b.remove(QStringLiteral("A"));
    f.game->stepConnected();
    const auto balls = f.canvas.opsOf(DrawOp::Copy);
    int drawn = 0;
    for (const DrawOp& op : balls)
        drawn += op.picture == &f.sprites.balls;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(b.slot(0).pos.x, 50000);
    EXPECT_EQ(b.slot(1).pos.x, 50200);
}

// --- survival mode ---

TEST(Survival, OffDoesNothingInTheMoveOrThePaint) {
    PoolFixture f;
    f.logIn({50000, 50000});
    // Every quark is placed on the player, so any collision check would fire if it ran.
    for (Particle& q : f.pools().quarks)
        q.pos = {50000, 50000};
    f.game->localPlayer().move();
    f.game->paintFrame();
    // With no run started, neither the move nor the paint writes a chat line, a Survival overlay
    // line or a blue line.
    EXPECT_EQ(f.game->log().chatLine(0).text, QString());
    EXPECT_FALSE(f.game->log().overlayText().contains(QStringLiteral("Survival")));
    for (const DrawOp& op : f.canvas.opsOf(DrawOp::Line))
        EXPECT_NE(op.colour, (ColourRGB{0, 0, 255}));
}

TEST(Survival, AQuarkWithinHalfTheSpriteWidthEndsTheRunOncePerQuark) {
    struct Case {
        std::vector<float> quarkDx; // from the player, on x
        int lines;
    };
    // The player sprite frame is 735 units wide: reach 367.5.
    const Case cases[] = {{{367.5f}, 1}, {{367.6f}, 0}, {{0, -100, 5000}, 2}};
    for (const Case& c : cases) {
        PoolFixture f;
        f.logIn({50000, 50000});
        f.pools().quarks.clear();
        for (float dx : c.quarkDx) {
            Particle q;
            q.kind = KindInert; // every kind counts
            q.pos = {50000 + dx, 50000};
            f.pools().quarks.push_back(q);
        }
        Survival& s = f.game->survival();
        s.startRunForTesting({50000, 49000});
        f.game->paintFrame();                 // reaches 1000 from the start
        f.game->localPlayer().toggleBreaks(); // a braked player standing still skips the step
        f.game->localPlayer().move();
        // A quark within reach ends the run. Each quark in reach writes its own chat line, so the
        // quarks at 0 and -100 give two lines, while the one at 5000 adds none.
        EXPECT_EQ(s.isSurvival(), c.lines == 0) << c.quarkDx[0];
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(f.game->log().chatLine(i).text,
                      QStringLiteral("Highest distance reached in survival mode was 1000"));
        // The line after the expected ones is empty, so no extra notice was written.
        EXPECT_EQ(f.game->log().chatLine(c.lines).text, QString());
        if (c.lines > 0) {
            EXPECT_EQ(f.game->log().chatLine(0).fontColor,
                      f.game->fonts().getFontColor(PurposeLocalNotice));
        }
    }
}

TEST(Survival, TheRunShowsItsGreatestDistanceAndABlueLineFromTheStart) {
    PoolFixture f;
    f.logIn({50000, 50000});
    f.pools().quarks.clear();
    Survival& s = f.game->survival();
    s.startRunForTesting({49000, 50000});
    f.canvas.ops.clear();
    f.game->paintFrame();
    // Shown when the player's sprite point is worked out, before its location line.
    EXPECT_TRUE(f.game->log().overlayText().startsWith(
        QStringLiteral("Survival Max Distance: 1000\r\nLocation: ")));
    const auto lines = f.canvas.opsOf(DrawOp::Line);
    const auto blue = std::find_if(lines.begin(), lines.end(), [](const DrawOp& op) {
        return op.colour == ColourRGB{0, 0, 255};
    });
    ASSERT_NE(blue, lines.end());
    const float cx = static_cast<float>(f.canvas.width() / 2);
    const float cy = static_cast<float>(f.canvas.height() / 2);
    EXPECT_EQ(blue->lineWidth, 1);
    // The blue line runs from the start, 1000 left of the player, to the player drawn at the
    // centre.
    EXPECT_EQ(blue->x1, cx - 1000);
    EXPECT_EQ(blue->y1, cy);
    EXPECT_EQ(blue->x2, cx);
    EXPECT_EQ(blue->y2, cy);
    // Back toward the start: the greatest distance stays, and survives the end of the run.
    f.game->localPlayer().setPos({49500.5f, 50000});
    // At 49500.5 the player is about 500 from the start, below the stored 1000, so the greatest
    // distance stays 1000.
    f.game->paintFrame();
    EXPECT_TRUE(f.game->log().overlayText().contains(QStringLiteral("Max Distance: 1000\r\n")));
    // endSurvival stops the run but keeps maxDistance.
    s.endSurvival(f.game->log());
    EXPECT_EQ(s.maxDistance(), 1000);
    EXPECT_FALSE(s.isSurvival());
}

} // namespace
} // namespace kv::test
