/*
 * Checks how a player's unit, tower and castle turn catalogue values and a level into battle
 * statistics. Unit and Tower build small catalogue records by hand, so the expected numbers can be
 * worked out from the arguments in each test. The tests construct the player-side object at a
 * level, read its public fields, and in places raise the level afterwards to see which values
 * follow. For units and castles a half rounds to the even neighbour, and several inputs land
 * exactly on one.
 */
#include <gtest/gtest.h>

#include "account/owned/PlayerCastleData.h"
#include "account/owned/PlayerMobData.h"
#include "account/owned/PlayerTowerData.h"

namespace varnhold {
namespace {

std::shared_ptr<MobData> Unit(TypeAttack attack, int hp, int damage, float attackSpeed, int defence,
                              float speed = 1.5f) {
    auto unit = std::make_shared<MobData>();
    auto& main = unit->unitMainSettings;
    main.typeAttack = attack;
    main.HP = hp;
    main.damage = damage;
    main.attackSpeed = attackSpeed;
    main.defence = defence;
    main.speed = speed;
    return unit;
}

std::shared_ptr<TowerData> Tower(TypeAttack attack, CategoriesTower category, int damage, float attackSpeed) {
    auto tower = std::make_shared<TowerData>();
    auto& main = tower->towerMainSettings;
    // The tower test reads this back as assetID.
    main.id = 4;
    main.typeAttack = attack;
    main.categoriesTower = category;
    main.damage = damage;
    main.attackSpeed = attackSpeed;
    return tower;
}

TEST(PlayerMobData, StatisticsPerLevelInSinglePrecisionWithEvenRounding) {
    struct Row {
        int level, hp, damage;
    };
    // Halves go to the even neighbour: 25 x 0.1 = 2.5 gives 2, 25 x 0.3 = 7.5 gives 8, 105 x 0.1 = 10.5
    // gives 10.
    const Row rows[] = {{0, 105, 25}, {1, 115, 27}, {3, 137, 33}, {5, 157, 37}, {9, 199, 47}};
    for (const auto& row : rows) {
        // At level 3, 105 x 0.3 = 31.5 goes to 32, so HP is 137. At level 5, 25 x 0.5 = 12.5 goes
        // to 12, so damage is 37; rounding halves up would give 38.
        PlayerMobData mob(Unit(TypeAttack::Melee, 105, 25, 2.0f, 5), row.level, 0);
        EXPECT_EQ(mob.HP, row.hp) << row.level;
        EXPECT_EQ(mob.Damage, row.damage) << row.level;
        EXPECT_EQ(mob.Defence, 15) << row.level;  // flat bonus at every level
        // Compared exactly, so the factors stay in float and in this order: a double 0.1 or
        // another grouping could differ in the last bit.
        const float expectedSpeed = 2.0f + 2.0f * 0.1f * static_cast<float>(row.level);
        EXPECT_EQ(mob.AttackSpeed, expectedSpeed) << row.level;
        EXPECT_EQ(mob.isBuyed, row.level > 0);
    }
}

TEST(PlayerMobData, EfficiencyUsesTruncatingIntegersAndTheAttackType) {
    // At level 0 the statistics are the catalogue values plus the flat defence 10.
    PlayerMobData ranged(Unit(TypeAttack::Range, 250, 10, 2.0f, 0), 0, 0);
    EXPECT_EQ(ranged.Defence, 10);
    EXPECT_FLOAT_EQ(ranged.Efficiency(), 20.0f);  // 10 / 2 x (250 / 100 = 2) + 10
    // The same numbers as the ranged unit, so the 10 points between them come from the attack type
    // alone.
    PlayerMobData melee(Unit(TypeAttack::Melee, 250, 10, 2.0f, 0), 0, 0);
    EXPECT_FLOAT_EQ(melee.Efficiency(), 10.0f);
    PlayerMobData armoured(Unit(TypeAttack::Melee, 250, 10, 2.0f, 95), 0, 0);  // defence 105: divisor 0
    EXPECT_FLOAT_EQ(armoured.Efficiency(), 0.0f);

    PlayerMobData mob(Unit(TypeAttack::Range, 250, 10, 2.0f, 0), 1, 0);
    const float atConstruction = mob.Efficiency();
    mob.UpdateLevel(9);
    EXPECT_EQ(mob.Level, 9);
    EXPECT_EQ(mob.Efficiency(), atConstruction);  // computed once
}

TEST(PlayerTowerData, LevelBonusIsWholeAndEfficiencyWeighsTypeAndCategory) {
    PlayerTowerData slow(Tower(TypeAttack::Range, CategoriesTower::Damage, 20, 1.5f), 1, -1, -1);
    EXPECT_EQ(slow.assetID, 4);
    EXPECT_EQ(slow.damage, 21);  // 20 x 0.03 = 0.6 rounds to 1: level 1 already carries a bonus
    // The attack speed bonus is a whole number too: even at level 9, 1.5 x 0.03 x 9 = 0.405 rounds
    // to 0, so the speed never moves.
    for (int level = 1; level <= 9; ++level) {
        slow.UpgradeLevel(level);
        EXPECT_EQ(slow.attackSpeed, 1.5f) << level;
    }
    EXPECT_EQ(slow.damage, 25);
    PlayerTowerData fast(Tower(TypeAttack::Range, CategoriesTower::Damage, 10, 20.0f), 9, 0, 3);
    EXPECT_EQ(fast.attackSpeed, 25.0f);  // 20 x 0.03 x 9 = 5.4 rounds to 5
    EXPECT_EQ(fast.baseIndex, 0);
    EXPECT_EQ(fast.placePosition, 3);

    struct Row {
        TypeAttack attack;
        CategoriesTower category;
        float efficiency;
    };
    // Damage 10 over attack speed 2 gives 5, the score of the last row. Debuff makes it 1.5 times
    // that, Field twice, and Field with Splash three times.
    const Row rows[] = {{TypeAttack::Field, CategoriesTower::Splash, 15.0f},
                        {TypeAttack::Field, CategoriesTower::Damage, 10.0f},
                        {TypeAttack::Range, CategoriesTower::Debuff, 7.5f},
                        {TypeAttack::Range, CategoriesTower::Damage, 5.0f}};
    for (const auto& row : rows) {
        // Level 0 keeps damage 10 and attack speed 2.
        PlayerTowerData tower(Tower(row.attack, row.category, 10, 2.0f), 0, -1, -1);
        EXPECT_FLOAT_EQ(tower.efficiency, row.efficiency);
    }
}

TEST(PlayerCastleData, ManaScalesFromLevelOneValues) {
    CastleData castle;
    castle.Name = "Keep";
    castle.HP = 2000;
    castle.Defence = 10;
    castle.MP = 100;
    castle.MPStep = 10;
    // Mana moves by 5 % of the catalogue value per level away from level 1, so level 0 falls below
    // it: 100 x 0.05 x -1 = -5 gives 95.
    PlayerCastleData tutorial(0, castle);
    EXPECT_EQ(tutorial.MP, 95);
    EXPECT_EQ(tutorial.MPStep, 10);  // 10 x 0.05 x -1 = -0.5 rounds to -0
    PlayerCastleData first(1, castle);
    EXPECT_EQ(first.MP, 100);
    EXPECT_EQ(first.MPStep, 10);
    // Ten levels above the first: 100 x 0.05 x 10 = 50 and 10 x 0.05 x 10 = 5. HP and defence stay
    // at the catalogue values.
    first.UpgradeCastle(11);
    EXPECT_EQ(first.MP, 150);
    EXPECT_EQ(first.MPStep, 15);
    EXPECT_EQ(first.HP(), 2000);
    EXPECT_EQ(first.Defence(), 10);
    // The unscaled mana is kept beside the scaled one.
    EXPECT_EQ(first.standartMP, 100);
    PlayerCastleData half(2, castle);
    EXPECT_EQ(half.MPStep, 10);  // 0.5 rounds to the even 0
    PlayerCastleData third(4, castle);
    EXPECT_EQ(third.MPStep, 12);  // 1.5 rounds to the even 2
}

}  // namespace
}  // namespace varnhold
