/*
 * Covers the bot's towers: building one, merging two, and the fallbacks between tower, merge and
 * unit. TowerBot prepares a bot with a tower factory, a known base and reactions off; the tests
 * place towers with GiveTower or block places with Occupy, script the draws and call the bot's
 * methods directly. The bot's own list, towerAttacks, and the children of the places are separate
 * views of the side: an occupied place need not hold a tower of the bot. Time stands still unless
 * a test steps the engine, so cooldowns and mana change through the calls alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BotScene.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "battle/entities/NewTower.h"

namespace varnhold::testing {
namespace {

// A bot with towers: kinds "Bolt" (0) and "Frost" (1) on its base, reactions off, full mana.
struct TowerBot {
    BotScene scene;
    Bot& bot;
    ManaController& pool;

    // Members are initialised in declaration order: the scene first, then the reference to its
    // bot, then Setup. The pool can be bound only to Setup's result because the mana controller
    // comes into being in Initialize.
    TowerBot() : bot(*scene.bot), pool(Setup(scene)) {}

    static ManaController& Setup(BotScene& scene) {
        // This must precede Initialize, which otherwise leaves the bot without a tower factory.
        scene.MakeTowerFactory();
        scene.Initialize();
        scene.bot->botComplexity = -1.0f;
        scene.SetBotTowers({0, 1, 0, 1, 0, 1});
        return scene.BotPool();
    }
    int Towers() const { return static_cast<int>(bot.towerAttacks.size()); }
    platform::Random& Random() { return scene.engine.random(); }
    // Lets the destroyed towers go.
    void Frame() { scene.engine.Step(1.0 / 60.0); }
};

TEST(BotTowerTest, GetMostTowerCountsKindsAndTheFirstSeenWinsATie) {
    TowerBot f;
    // The pair is the kind id and its count. With no towers it is (0, 0), so a count of 0 has to
    // be read as "none" and not as kind 0.
    EXPECT_EQ(Bot::GetMostTower(f.bot.towerAttacks), std::make_pair(0, 0));
    f.scene.GiveTower(0, 1, 1);
    f.scene.GiveTower(1, 0, 1);
    EXPECT_EQ(Bot::GetMostTower(f.bot.towerAttacks), std::make_pair(1, 1));
    f.scene.GiveTower(2, 0, 3);
    EXPECT_EQ(Bot::GetMostTower(f.bot.towerAttacks), std::make_pair(0, 2));
    // Both kinds now have two towers. Frost wins because its first tower comes first in the list,
    // although Bolt reached two earlier. Levels play no part in the count.
    f.scene.GiveTower(3, 1, 2);
    EXPECT_EQ(Bot::GetMostTower(f.bot.towerAttacks), std::make_pair(1, 2));
}

TEST(BotTowerTest, SpawnTowerBuildsALevelOneTowerOnAFreePlaceAndPaysManaAndCooldown) {
    TowerBot f;
    f.scene.Occupy(1);
    const platform::DateTime now = f.scene.engine.Now();
    const int mp = f.pool.MP;
    // With no tower standing, the first draw picks the base entry directly. Shuffling five places
    // takes four draws, and the last value is an index into the shuffled places.
    f.Random().Script({1, 0, 0, 0, 0, 2});  // entry 1 (Frost); shuffle of five places; then the third
    f.bot.SpawnTower();
    ASSERT_EQ(f.Towers(), 1);
    NewTower& tower = *f.bot.towerAttacks[0];
    const PlayerTowerData& entry = *f.bot.botBaseData->TowersOnBase[1];
    EXPECT_EQ(tower.assetID(), 1);
    EXPECT_EQ(tower.towerGameLvl(), 1);
    // The damage comes from the bot's own base entry, unlike a tower built by PoolingTower, which
    // takes the catalogue's.
    EXPECT_EQ(tower.damage(), entry.damage);
    EXPECT_TRUE(tower.isBot());
    EXPECT_NE(tower.transform().parent(), f.scene.places[0].Get()) << "the occupied place is skipped";
    EXPECT_EQ(f.pool.MP, mp - 15);
    EXPECT_EQ(entry.botCooldown, now.AddSeconds(8.0));

    // Once towers stand, a low first draw means the most frequent kind, and no entry is drawn. A
    // kind that is cooling down ends the attempt without trying another.
    f.Random().Script({0});  // most frequent kind: Frost again, still cooling down
    f.bot.SpawnTower();
    EXPECT_EQ(f.Towers(), 1);
    EXPECT_EQ(f.pool.MP, mp - 15);

    f.pool.MP = 9;                           // Bolt costs 10
    f.Random().Script({85, 0, 0, 0, 0, 0});  // a random entry: Bolt
    f.bot.SpawnTower();
    EXPECT_EQ(f.Towers(), 1);
    EXPECT_EQ(f.pool.MP, 9);
    // The refused Bolt keeps its untouched cooldown, so lack of mana costs the entry nothing.
    EXPECT_EQ(f.bot.botBaseData->TowersOnBase[0]->botCooldown, platform::DateTime::MinValue());
}

TEST(BotTowerTest, OnlyATowerTakesAPlace) {
    TowerBot f;
    // An object that is not a tower goes under the place, which shows that having a child does not
    // make a place occupied.
    f.scene.engine.CreateGameObject("Pad").transform().SetParent(f.scene.places[0].Get());
    EXPECT_EQ(f.bot.OccupiedPlaces(), 0) << "a decoration under a place leaves it free";
    NewTower& tower = f.scene.GiveTower(0, 0, 1);
    EXPECT_EQ(f.bot.OccupiedPlaces(), 1);
    // No frame is stepped after Destroy, so the place must count as free as soon as destruction is
    // requested.
    f.scene.engine.Destroy(&tower.gameObject());
    EXPECT_EQ(f.bot.OccupiedPlaces(), 0) << "a tower being destroyed has left";
}

TEST(BotTowerTest, NoFreePlaceMeansNoTower) {
    TowerBot f;
    f.scene.Occupy(6);
    const int mp = f.pool.MP;
    f.bot.SpawnTower();
    EXPECT_EQ(f.Towers(), 0);
    EXPECT_EQ(f.pool.MP, mp);
}

TEST(BotTowerTest, MergedTowerKeepsTheFirstTowersPlaceAndKindAndCostsNothing) {
    TowerBot f;
    f.scene.GiveTower(0, 1, 3);  // level 3: never merged
    // Bolt leads with three towers to Frost's one, so the pair is sought among Bolts. The two of
    // level 1 match, and the one at place 4 was given first, so its place is kept.
    NewTower& first = f.scene.GiveTower(4, 0, 1);
    NewTower& second = f.scene.GiveTower(2, 0, 1);
    f.scene.GiveTower(5, 0, 2);
    // Damage and speed must be read before merging, since both source towers are destroyed by it.
    // The merged tower gets the sum of the damages but the mean of the speeds.
    const int damage = first.damage() + second.damage();
    const float speed = (first.defaultAttackSpeed() + second.defaultAttackSpeed()) * 0.5f;
    const int mp = f.pool.MP;
    f.bot.PoolingTower();
    f.Frame();
    ASSERT_EQ(f.Towers(), 3);
    NewTower& merged = *f.bot.towerAttacks.back();
    EXPECT_EQ(merged.transform().parent(), f.scene.places[4].Get());
    EXPECT_EQ(merged.assetID(), 0);
    EXPECT_EQ(merged.towerGameLvl(), 2);
    EXPECT_EQ(merged.damage(), damage);
    EXPECT_FLOAT_EQ(merged.defaultAttackSpeed(), speed);
    EXPECT_EQ(f.scene.places[2]->childCount(), 0) << "the second tower is gone";
    EXPECT_EQ(f.scene.places[4]->childCount(), 1);
    EXPECT_EQ(f.pool.MP, mp);

    // The merged tower stands at the end of the list, so the level-2 tower at place 5, given
    // earlier, is now the first of the pair, and the result moves there.
    f.bot.PoolingTower();  // two of level 2 now
    f.Frame();
    ASSERT_EQ(f.Towers(), 2);
    EXPECT_EQ(f.bot.towerAttacks.back()->towerGameLvl(), 3);
    EXPECT_EQ(f.bot.towerAttacks.back()->transform().parent(), f.scene.places[5].Get())
        << "the level-2 tower placed first is the first one";
}

TEST(BotTowerTest, WithoutAPairMergeBuildsAnotherOfThatKindAtCatalogueStrength) {
    TowerBot f;
    f.scene.GiveTower(0, 1, 2);
    const platform::DateTime now = f.scene.engine.Now();
    const int mp = f.pool.MP;
    // The kind is settled by the lone Frost tower, so no draw is spent on it: four for the shuffle
    // and one for the place.
    f.Random().Script({0, 0, 0, 0, 0});  // shuffle of the five free places, then the first
    f.bot.PoolingTower();
    ASSERT_EQ(f.Towers(), 2);
    NewTower& built = *f.bot.towerAttacks.back();
    EXPECT_EQ(built.assetID(), 1);
    EXPECT_EQ(built.towerGameLvl(), 1);
    EXPECT_EQ(built.damage(), 12) << "the catalogue's damage, not the base entry's";
    EXPECT_FLOAT_EQ(built.defaultAttackSpeed(), 2.0f);
    EXPECT_EQ(f.pool.MP, mp - 15);
    EXPECT_EQ(f.bot.botBaseData->TowersOnBase[1]->botCooldown, now.AddSeconds(8.0));

    f.bot.PoolingTower();  // Frost is cooling down: nothing
    EXPECT_EQ(f.Towers(), 2);
}

TEST(BotTowerTest, MergeFallsBackToAUnitWhenTheLeadingKindHasNothingToPair) {
    TowerBot f;
    f.scene.GiveTower(0, 1, 3);
    f.scene.GiveTower(1, 1, 3);
    f.scene.GiveTower(2, 0, 1);
    const int mp = f.pool.MP;
    // Frost leads two to one, so the single Bolt is not considered. The one scripted value picks
    // the first ready unit, the militia for 2 MP.
    f.Random().Script({0});
    f.bot.PoolingTower();
    EXPECT_EQ(f.Towers(), 3) << "Frost leads with level-3 towers only";
    EXPECT_EQ(f.scene.EnemyUnitCount(), 1u);
    EXPECT_EQ(f.pool.MP, mp - 2) << "a militia instead";
}

TEST(BotTowerTest, MergeWithoutAFreePlaceSpawnsAUnit) {
    TowerBot f;
    f.scene.GiveTower(0, 0, 1);
    // The occupying towers are not in the bot's list, so the bot still has one tower. It has no
    // partner, and no place is left to build another.
    f.scene.Occupy(6);
    f.Random().Script({0});
    f.bot.PoolingTower();
    EXPECT_EQ(f.Towers(), 1);
    EXPECT_EQ(f.scene.EnemyUnitCount(), 1u);
}

TEST(BotTowerTest, ChoiceOnAFullSideAheadIsHalfMergeHalfUnitAndNeverATower) {
    TowerBot f;
    for (size_t place = 0; place < 6; ++place) f.scene.GiveTower(place, 0, 1);
    f.scene.playerCastle->RPCGetDamage(1);
    ASSERT_TRUE(f.bot.IsAhead());
    // Keeps the side full with level-3 towers that never merge.
    auto refill = [&f]() {
        // Destroyed towers remain children of their places until a frame has passed, so childCount
        // could not show the gap without this step.
        f.Frame();
        for (size_t place = 0; place < 6; ++place)
            if (f.scene.places[place]->childCount() == 0) f.scene.GiveTower(place, 1, 3);
        ASSERT_EQ(f.bot.OccupiedPlaces(), 6);
    };
    // Both ends of the merge share, 0 to 49, are tried. The first merge leaves four level-1 Bolts
    // and one of level 2; with the Frost filled in, Bolt still leads and still has a level-1 pair
    // for r = 49.
    for (int r : {0, 49}) {
        f.Random().Script({r});
        f.bot.ChoiceBotReaction();
        EXPECT_EQ(f.Towers(), 5) << "r = " << r << " merges";
        refill();
    }
    f.Random().Script({50, 0});
    f.bot.ChoiceBotReaction();
    EXPECT_EQ(f.Towers(), 6);
    EXPECT_EQ(f.scene.EnemyUnitCount(), 1u) << "r = 50 spawns a unit";
}

TEST(BotTowerTest, ChoiceWithNoTowerPlacedNeverMerges) {
    struct Case {
        bool ahead;
        int r;
        int towers;
        size_t units;
    };
    // The draws lie on either side of the limit: 30 for a tower when not ahead and 90 when ahead.
    // The merge share is 0, so the unit's share starts right at the limit.
    const std::vector<Case> cases{{false, 29, 1, 0}, {false, 30, 0, 1}, {true, 89, 1, 0}, {true, 90, 0, 1}};
    for (const Case& c : cases) {
        TowerBot f;
        if (c.ahead) f.scene.playerCastle->RPCGetDamage(1);
        // A tower takes all eight values: the choice, the entry, five to shuffle six places and
        // one to pick the place. A unit uses fewer.
        f.Random().Script({c.r, 0, 0, 0, 0, 0, 0, 0});
        f.bot.ChoiceBotReaction();
        EXPECT_EQ(f.Towers(), c.towers) << "r = " << c.r;
        EXPECT_EQ(f.scene.EnemyUnitCount(), c.units) << "r = " << c.r;
    }
}

TEST(BotTowerTest, AUnitTurnWithNoReadyUnitBuildsATowerOnceThereIsOne) {
    TowerBot f;
    for (const auto& unit : f.bot.botBaseData->chouenMobData)
        unit->botCooldown = f.scene.engine.Now().AddSeconds(60);
    f.bot.SpawnUnit();
    EXPECT_EQ(f.Towers(), 0) << "no place taken: nothing";
    f.scene.GiveTower(0, 0, 1);
    // With one tower standing, the first 0 means its kind, Bolt; four values shuffle the five free
    // places and the last one picks.
    f.Random().Script({0, 0, 0, 0, 0, 0});
    f.bot.SpawnUnit();
    EXPECT_EQ(f.Towers(), 2);
    EXPECT_EQ(f.scene.EnemyUnitCount(), 0u);
}

}  // namespace
}  // namespace varnhold::testing
