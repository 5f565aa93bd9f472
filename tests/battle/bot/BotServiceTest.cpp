/*
 * Checks how BotService equips the bot from a player's base: which towers it picks, and which
 * castle, level and units it takes over. Each test builds its own ServiceFixture and either
 * scripts the random source, giving every draw a known meaning, or seeds it and checks only
 * bounds. Scripted values are used up in the order the service draws them, so adding or moving a
 * draw in the service shifts the meaning of the values behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "account/catalogue/TowerData.h"
#include "battle/bot/BotService.h"
#include "platform/random/Random.h"

namespace varnhold::testing {
namespace {

std::shared_ptr<TowerData> Kind(int id, int damage, TypeRarity rarity = TypeRarity::Normal) {
    auto kind = std::make_shared<TowerData>();
    kind->idItem(id);
    kind->towerMainSettings.towerName = "Tower " + std::to_string(id);
    kind->towerMainSettings.damage = damage;
    kind->towerMainSettings.attackSpeed = 1.0f;
    kind->towerShopSettings.typeRarity = rarity;
    kind->towerShopSettings.ChangeRarity();
    return kind;
}

std::shared_ptr<BaseData> Base(const std::string& name) {
    auto base = std::make_shared<BaseData>();
    base->Name = name;
    base->castle = std::make_shared<CastleData>();
    return base;
}

// Four kinds: A (efficiency 1030 at level 1, 1270 at 9), B (103 to 127: never near A's), C (927 to
// 1143: every level near A's) and D, epic, needing base level 8.
struct ServiceFixture {
    // The order of these members matters: the service is constructed from the three above it, and
    // the player's base from bases[0], so each must exist first.
    platform::Random random{7};
    TowerAssets towers{{Kind(0, 1000), Kind(1, 100), Kind(2, 900), Kind(3, 1000, TypeRarity::Epic)}};
    BaseAssets bases{Base("Humans"), Base("Orcs")};
    BotService service{random, towers, bases};
    // Base level 4 lies below the 8 that D needs, so D is barred although its efficiency equals
    // A's.
    PlayerBaseData player{4, *bases[0]};
};

// The function returns void because ASSERT_TRUE needs that. A failed assertion leaves only this
// helper, so the caller goes on to check the next place.
void ExpectTower(const std::shared_ptr<PlayerTowerData>& tower, int assetID, int level, int place) {
    ASSERT_TRUE(tower) << "place " << place;
    EXPECT_EQ(tower->assetID, assetID) << "place " << place;
    EXPECT_EQ(tower->Level, level) << "place " << place;
    EXPECT_EQ(tower->placePosition, place);
    EXPECT_EQ(tower->baseIndex, 0);
}

TEST(BotServiceTest, ChoiceTowerTakesLevelsNearThePlayersAverageThenRandomOnes) {
    ServiceFixture f;
    // With a single tower on the base the average is that tower's 1030. A gains 30 per level:
    // level 8 gives 1240, 210 away, and level 7 gives 1210, 180 away. C at level 1 gives 927, 103
    // away.
    f.player.TowersOnBase[0] = std::make_shared<PlayerTowerData>(f.towers.towerDataList[0], 1, 0, 0);
    // From the first random tower on, the values are pairs of level and kind: 3, 1, then 5, 0,
    // then 1, 2 and 2, 0 for places 2 to 5.
    f.random.Script({3, 2, 1,  // the shuffle keeps the catalogue order
                     0,        // A from level 9 down: 9 and 8 lie more than 200 away, 7 fits
                     0, 1,     // B fits nowhere; C from level 1 up: 1 fits
                     0,        // D's direction; its rarity needs a higher base
                     3, 1,     // list exhausted: level 3 of B (kinds A, B, C may be drawn)
                     5, 0, 1, 2, 2, 0});
    const PlayerBaseData::Towers chosen = f.service.СhoiceTower(f.player);
    ExpectTower(chosen[0], 0, 7, 0);
    ExpectTower(chosen[1], 2, 1, 1);
    ExpectTower(chosen[2], 1, 3, 2);
    ExpectTower(chosen[3], 0, 5, 3);
    ExpectTower(chosen[4], 2, 1, 4);
    ExpectTower(chosen[5], 0, 2, 5);
    EXPECT_LE(std::fabs(chosen[0]->efficiency - 1030.0f), BotService::towerEfficiencyOfset);
}

TEST(BotServiceTest, AnEmptyPlayerBaseGetsSixRandomTowersOfAllowedKinds) {
    ServiceFixture f;
    f.player.baseLvl = 0;  // only normal towers
    for (int seed = 1; seed <= 20; ++seed) {
        f.random.Seed(static_cast<uint64_t>(seed));
        const PlayerBaseData::Towers chosen = f.service.СhoiceTower(f.player);
        for (int place = 0; place < PlayerBaseData::placeCount; ++place) {
            const auto& tower = chosen[static_cast<size_t>(place)];
            ASSERT_TRUE(tower);
            EXPECT_NE(tower->assetID, 3) << "the epic kind needs a higher base";
            EXPECT_GE(tower->Level, 1);
            EXPECT_LE(tower->Level, 5);
            EXPECT_EQ(tower->placePosition, place);
        }
    }
}

TEST(BotServiceTest, FillBotBaseTakesARandomCastleAtThePlayersLevelAndThePlayersOwnUnits) {
    ServiceFixture f;
    auto mob = std::make_shared<MobData>();
    f.player.chouenMobData = {std::make_shared<PlayerMobData>(mob, 2, 0)};
    f.bases[1]->castle->Name = "Fort";
    // Just the castle is scripted, index 1 for the second base. The towers are left to chance, so
    // they are checked for presence alone.
    f.random.Script({1});
    std::unique_ptr<PlayerBaseData> bot = f.service.FillBotBase(f.player);
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->baseLvl, 4);
    EXPECT_EQ(bot->castleData.Name(), "Fort");
    EXPECT_EQ(bot->baseData, f.bases[1]);
    ASSERT_EQ(bot->chouenMobData.size(), 1u);
    EXPECT_EQ(bot->chouenMobData[0], f.player.chouenMobData[0]) << "the same record, cooldowns shared";
    for (const auto& tower : bot->TowersOnBase) EXPECT_TRUE(tower);

    BaseAssets none;
    BotService empty(f.random, f.towers, none);
    EXPECT_FALSE(empty.FillBotBase(f.player)) << "no base to take a castle from";
}

}  // namespace
}  // namespace varnhold::testing
