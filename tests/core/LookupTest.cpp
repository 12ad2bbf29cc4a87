#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct LookupFixture : GameFixture {
    LookupFixture() {
        game->localPlayer().init(0, -1, 1, QStringLiteral("Me"));
        const std::pair<std::int16_t, const char*> players[] = {
            {7, "Gone"}, {8, "Alice"}, {8, "Twin"}, {9, "Bob"}};
        for (auto [node, name] : players) {
            Player& p = game->addPlayerSlot();
            p.init(1, game->numPlayers() - 1, node, QString::fromLatin1(name));
        }
        game->player(0).setConnected(false);
    }
};

TEST(Lookups, ByNode) {
    LookupFixture f;
    const std::pair<std::int16_t, std::optional<int>> table[] = {
        {1, -1}, {7, std::nullopt}, {8, 1}, {9, 3}, {0, std::nullopt}, {42, std::nullopt}};
    for (auto [node, num] : table)
        EXPECT_EQ(f.game->getNumByNode(node), num) << node;
    f.game->localPlayer().setConnected(false);
    EXPECT_EQ(f.game->getNumByNode(1), -1) << "the local node also while not connected";
}

TEST(Lookups, ByNameIgnoresCaseTheLocalPlayerAndDepartedOpponents) {
    LookupFixture f;
    EXPECT_EQ(f.game->getNumByName(QStringLiteral("bOB")), 3);
    EXPECT_EQ(f.game->getNumByName(QStringLiteral("me")), std::nullopt);
    EXPECT_EQ(f.game->getNumByName(QStringLiteral("gone")), std::nullopt);
}

TEST(Lookups, NodeAndNameByNum) {
    LookupFixture f;
    EXPECT_EQ(f.game->getNodeByNum(-1), 1);
    EXPECT_EQ(f.game->getNodeByNum(1), 8);
    EXPECT_EQ(f.game->getNodeByNum(0), 0) << "departed";
    EXPECT_EQ(f.game->getNodeByNum(4), 0);
    EXPECT_EQ(f.game->getNameByNum(-1), QStringLiteral("Me"));
    EXPECT_EQ(f.game->getNameByNum(0), QStringLiteral("Gone"));
    EXPECT_EQ(f.game->getNameByNum(4), QString());
}

} // namespace
} // namespace kv::test
