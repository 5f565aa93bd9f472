/*
 * Exercises one base of a player: its level from the battle count, its units, its skill and the
 * learn points that pay for them. Stored restores a base from a battle count, the level of each
 * unit and the indices of the chosen units. The tests then call the operations in the order a
 * player might and read the public fields back. CountEvents subscribes to OnUnitsChanged, so a
 * test can tell an operation that changed the units or the skill from one that was refused.
 * Levels, points and caps are checked against numbers that follow from the stored lists.
 */
#include <gtest/gtest.h>

#include "account/AccountTestCatalogue.h"
#include "account/owned/PlayerBaseData.h"

namespace varnhold {
namespace {

using testing::AccountTestCatalogue;

class PlayerBaseDataTest : public ::testing::Test {
protected:
    // By default the first unit is learned at level 1 and chosen, and the other eight are at level
    // 0, which means not learned.
    PlayerBaseData Stored(int battleCount, std::vector<int> levels = {1, 0, 0, 0, 0, 0, 0, 0, 0},
                          std::vector<int> chosen = {0}) {
        return PlayerBaseData(battleCount, *catalogue->BaseAssets[0], levels, chosen);
    }
    // Starts the count again and subscribes to this base alone; other bases in the same test do
    // not add to it. The handler writes to the fixture, which outlives the bases local to a test.
    int CountEvents(PlayerBaseData& base) {
        events = 0;
        base.OnUnitsChanged.Subscribe(this, nullptr, [this] { ++events; });
        return events;
    }

    std::shared_ptr<const Catalogue> catalogue = AccountTestCatalogue::Load();
    int events = 0;
};

TEST_F(PlayerBaseDataTest, LevelAndNextThresholdFollowTheBattleCount) {
    struct Row {
        int battleCount, level, battlesForLvlUp;
    };
    // The rows sit on both sides of a threshold: 19 battles are still level 6, 20 are level 7.
    // From there each level shown takes ten battles, so 839 gives 7 + 819 / 10 = 88 in whole
    // numbers.
    const Row rows[] = {{0, 0, 1},   {1, 1, 2},   {3, 2, 4},   {19, 6, 20}, {20, 7, 30},
                        {29, 7, 30}, {30, 8, 40}, {39, 8, 40}, {40, 9, 50}, {839, 88, 840}};
    for (const auto& row : rows) {
        PlayerBaseData base = Stored(row.battleCount);
        EXPECT_EQ(base.baseLvl, row.level) << row.battleCount;
        EXPECT_EQ(base.battlesForLvlUp, row.battlesForLvlUp) << row.battleCount;
        EXPECT_EQ(base.GetLvlForBattleCount(row.battleCount), row.level) << row.battleCount;
    }
}

TEST_F(PlayerBaseDataTest, LevelStopsAt89AndKeepsTheLastThreshold) {
    PlayerBaseData base = Stored(839);
    EXPECT_TRUE(base.AddExperience(1));
    EXPECT_EQ(base.baseLvl, 89);
    EXPECT_EQ(base.battlesForLvlUp, 840);
    // At the cap no number of battles is a level change, so the result is false and the threshold
    // stays at 840 instead of moving on.
    EXPECT_FALSE(base.AddExperience(500));
    EXPECT_EQ(base.baseLvl, 89);
    EXPECT_EQ(base.battlesForLvlUp, 840);
    EXPECT_EQ(base.GetLvlForBattleCount(5000), 89);
    EXPECT_EQ(Stored(840).baseLvl, 89);
}

TEST_F(PlayerBaseDataTest, ThresholdTableOfLevels) {
    // Level index -> battle count at which it begins.
    const int begins[][2] = {{0, 0},  {1, 1},  {2, 2},  {3, 4},  {4, 7},   {5, 10},
                             {6, 15}, {7, 20}, {8, 30}, {9, 40}, {89, 840}};
    for (const auto& [level, count] : begins) {
        EXPECT_EQ(PlayerBaseData::PreviousLvlBattleCount(level), count) << level;
        if (level > 0) {
            // The end of one level is the start of the next, so both functions must agree on each
            // boundary.
            EXPECT_EQ(PlayerBaseData::NextLvlBatleCount(level - 1), count) << level;
        }
    }
    EXPECT_EQ(PlayerBaseData::NextLvlBatleCount(-1), 0);  // the bars' start of level 0
}

TEST_F(PlayerBaseDataTest, AddExperienceGivesOnePointPerLevelChangeAndGrowsTheCastle) {
    PlayerBaseData base = Stored(0);
    CountEvents(base);
    const int mana = base.castleData.MP;
    EXPECT_TRUE(base.AddExperience(1));
    EXPECT_EQ(base.baseLvl, 1);
    EXPECT_EQ(base.unitAvailablePoint, 1);
    EXPECT_EQ(base.castleData.MP, PlayerCastleData::Scale(base.castleData.standartMP, 1));
    EXPECT_GE(base.castleData.MP, mana);

    PlayerBaseData two = Stored(2);
    // From 2 to 3 battles stays inside level 2, as level 3 begins at 4.
    EXPECT_FALSE(two.AddExperience(1));
    EXPECT_EQ(two.baseLvl, 2);

    PlayerBaseData jump = Stored(0);
    EXPECT_TRUE(jump.AddExperience(30));  // several levels, still one point
    EXPECT_EQ(jump.baseLvl, 8);
    EXPECT_EQ(jump.unitAvailablePoint, 1);
    // Gaining a level and a point does not raise OnUnitsChanged. Only the first base is
    // subscribed, so this speaks for that one.
    EXPECT_EQ(events, 0);
}

TEST_F(PlayerBaseDataTest, LearnPointsOfTheStoredLevels) {
    EXPECT_EQ(Stored(0).unitAvailablePoint, 0);
    // Points are the base level plus 1, less the sum of the unit levels: 0 + 1 - 7 = -6. A stored
    // account may therefore hold a negative balance, and it is kept as it is.
    PlayerBaseData later = Stored(0, {1, 1, 1, 1, 1, 1, 1, 0, 0}, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(later.unitAvailablePoint, -6);
    EXPECT_EQ(later.chouenMobData.size(), 6u);
    EXPECT_TRUE(later.AllBaseMob[6]->isBuyed);
    EXPECT_FALSE(later.AllBaseMob[7]->isBuyed);
    EXPECT_FALSE(later.AllBaseMob[0]->isChoused);
    EXPECT_TRUE(later.AllBaseMob[1]->isChoused);
}

TEST_F(PlayerBaseDataTest, LearningChoosingAndSkillRaiseOneEventEach) {
    // Seven battles are level 4. Units 0 to 5 are learned but unit 5 is not chosen, which leaves
    // one of the six places free.
    PlayerBaseData base = Stored(7, {1, 1, 1, 1, 1, 1, 0, 0, 0}, {0, 1, 2, 3, 4});
    CountEvents(base);
    base.LearnUnit(6);  // fifth chosen -> chosen too
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(base.AllBaseMob[6]->isChoused);
    EXPECT_EQ(base.AllBaseMob[6]->Level, 1);
    base.LearnUnit(7);  // six already chosen: learned only
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(base.AllBaseMob[7]->isBuyed);
    EXPECT_FALSE(base.AllBaseMob[7]->isChoused);
    EXPECT_EQ(base.chouenMobData.size(), 6u);
    // Level 4 plus 1, less six stored levels and the two units just learned, is -3: LearnUnit goes
    // ahead without enough points.
    EXPECT_EQ(base.unitAvailablePoint, 4 + 1 - 6 - 2);

    base.ChoseUnit(7);  // full: nothing
    EXPECT_EQ(events, 2);
    base.RemoveUnit(1);
    EXPECT_EQ(events, 3);
    EXPECT_FALSE(base.AllBaseMob[1]->isChoused);
    base.RemoveUnit(1);  // not chosen: nothing changes
    base.ChoseUnit(0);   // already chosen: not twice
    EXPECT_EQ(events, 3);
    EXPECT_EQ(base.chouenMobData.size(), 5u);
    base.ChoseUnit(7);
    EXPECT_EQ(events, 4);
    // A newly chosen unit goes to the end of the list, not into the place that unit 1 left.
    EXPECT_EQ(base.chouenMobData.back(), base.AllBaseMob[7]);

    base.LearnSkill();
    EXPECT_TRUE(base.skillBuyed);
    EXPECT_EQ(base.skillLvl, 1);
    EXPECT_EQ(events, 5);
}

TEST_F(PlayerBaseDataTest, CapsChangeNothingAndRaiseNothing) {
    // Unit 0 is already at the top level 9, so powering it up must cost no point.
    PlayerBaseData base = Stored(7, {9, 1, 0, 0, 0, 0, 0, 0, 0});
    CountEvents(base);
    const int points = base.unitAvailablePoint;
    base.UnitPowerUp(0);
    EXPECT_EQ(base.AllBaseMob[0]->Level, 9);
    // Set directly to reach the skill's cap of 10 without ten purchases.
    base.skillLvl = 10;
    base.SkillLvlUp();
    EXPECT_EQ(base.skillLvl, 10);
    base.LearnUnit(42);  // no such unit
    EXPECT_EQ(events, 0);
    EXPECT_EQ(base.unitAvailablePoint, points);

    base.UnitPowerUp(1);
    EXPECT_EQ(base.AllBaseMob[1]->Level, 2);
    EXPECT_EQ(base.unitAvailablePoint, points - 1);
    EXPECT_EQ(events, 1);
}

TEST_F(PlayerBaseDataTest, RelearnForgetsAllButTheFirstAndRefunds) {
    PlayerBaseData base = Stored(10, {3, 2, 0, 4, 1, 0, 0, 0, 0}, {3, 0, 1});
    base.LearnSkill();
    base.SkillLvlUp();
    // Subscribed after the skill purchases, so the count covers RelearnUnit alone, which makes all
    // its changes under one event.
    CountEvents(base);
    base.RelearnUnit();
    EXPECT_EQ(events, 1);
    // Ten battles are level 5, and only the first unit's level 1 is still paid for: 5 + 1 - 1 = 5.
    EXPECT_EQ(base.unitAvailablePoint, base.baseLvl);
    EXPECT_FALSE(base.skillBuyed);
    EXPECT_EQ(base.skillLvl, 1);
    ASSERT_EQ(base.chouenMobData.size(), 1u);
    EXPECT_EQ(base.chouenMobData[0], base.AllBaseMob[0]);
    EXPECT_TRUE(base.AllBaseMob[0]->isBuyed);
    EXPECT_TRUE(base.AllBaseMob[0]->isChoused);
    EXPECT_EQ(base.AllBaseMob[0]->Level, 1);
    for (int i : {1, 3, 4}) {
        EXPECT_FALSE(base.AllBaseMob[static_cast<size_t>(i)]->isBuyed) << i;
        EXPECT_FALSE(base.AllBaseMob[static_cast<size_t>(i)]->isChoused) << i;
        // A forgotten unit is left at level 1, not 0, so isBuyed and not Level tells whether it is
        // learned.
        EXPECT_EQ(base.AllBaseMob[static_cast<size_t>(i)]->Level, 1) << i;
    }
    EXPECT_EQ(base.AllBaseMob[2]->Level, 0);  // never learned, never touched
}

TEST_F(PlayerBaseDataTest, BotAndFullConstructors) {
    const BaseData& catalogueBase = *catalogue->BaseAssets[0];
    // This constructor takes the level itself, not a battle count: 12 battles would be level 5. It
    // builds no units, so code that indexes AllBaseMob must not be given such a base.
    PlayerBaseData bot(12, catalogueBase);
    EXPECT_EQ(bot.baseLvl, 12);
    EXPECT_TRUE(bot.AllBaseMob.empty());
    EXPECT_EQ(bot.battlesForLvlUp, 0);
    EXPECT_EQ(bot.castleData.MP, PlayerCastleData::Scale(catalogueBase.castle->MP, 12));

    PlayerBaseData full(2, {4, 1}, {7, 8, 9}, {}, catalogue->BaseAssets[0], 3);
    EXPECT_EQ(full.numberBase, 2);
    EXPECT_EQ(full.baseLvl, 2);
    EXPECT_EQ(full.skils[2], 9);
    ASSERT_EQ(full.AllBaseMob.size(), 9u);
    EXPECT_TRUE(full.AllBaseMob[8]->isBuyed);
    ASSERT_EQ(full.chouenMobData.size(), 2u);
    // The chosen list keeps the order it was given in, so index 4 comes first.
    EXPECT_EQ(full.chouenMobData[0], full.AllBaseMob[4]);
}

TEST_F(PlayerBaseDataTest, MismatchedStoredListsDoNotCrash) {
    // Units without a stored level count as not learned, yet index 5 is still accepted as chosen
    // because the base has such a unit. The points are 0 + 1 - 2 = -1.
    PlayerBaseData shorter = Stored(0, {1, 1}, {0, 5, 99, -1});
    ASSERT_EQ(shorter.AllBaseMob.size(), 9u);
    EXPECT_FALSE(shorter.AllBaseMob[5]->isBuyed);
    EXPECT_EQ(shorter.chouenMobData.size(), 2u);  // the indices outside the base are skipped
    EXPECT_EQ(shorter.unitAvailablePoint, -1);
}

}  // namespace
}  // namespace varnhold
