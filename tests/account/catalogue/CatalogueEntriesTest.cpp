/*
 * Checks tower and unit entries built by hand, without the loader. The tests write a type field,
 * call the method that derives the matching table row or colour, and read the result back through
 * the entry's accessors. A last test converts enumeration values to names and back, including
 * inputs that match nothing.
 */
#include <gtest/gtest.h>

#include "account/catalogue/MobData.h"
#include "account/catalogue/TowerData.h"

namespace varnhold {
namespace {

TEST(CatalogueEntries, TowerReadsItsSettingsAndNeedsNoLevelOfItsOwn) {
    TowerData tower;
    tower.towerMainSettings.cooldown = 7;
    tower.towerMainSettings.manaCost = 4;
    tower.towerShopSettings.typeRarity = TypeRarity::Epic;
    // Must follow the assignment above, because Rarity() returns the derived row and not
    // typeRarity itself.
    tower.towerShopSettings.ChangeRarity();
    EXPECT_EQ(tower.Cooldown(), 7.0f);
    EXPECT_EQ(tower.ManaCost(), tower.Manacost());
    EXPECT_EQ(tower.NeedLevel(), 0);
    EXPECT_EQ(tower.Rarity().NeedLevel, 8);
    EXPECT_EQ(tower.Rarity().ColorRarity, platform::Color(0.03f, 0.5f, 0.6f, 1.0f));
    EXPECT_EQ(tower.GetTowerWithLvl(1), nullptr);  // no templates stored
    tower.idItem(5);
    EXPECT_EQ(tower.towerMainSettings.id, 5);
}

TEST(CatalogueEntries, UnitRarityAndAttackTypeColourComeFromTheirTables) {
    MobData unit;
    unit.unitShopSettings.typeRarity = TypeRarity::Epic;
    unit.unitShopSettings.ChangeRarity();
    // Towers and units have separate tables: Epic needs level 6 here but 8 for a tower.
    EXPECT_EQ(unit.Rarity().NeedLevel, 6);
    unit.unitShopSettings.typeRarity = TypeRarity::Legendary;
    unit.unitShopSettings.ChangeRarity();
    EXPECT_EQ(unit.Rarity().NeedLevel, 8);

    unit.unitMainSettings.typeAttack = TypeAttack::Field;
    unit.unitMainSettings.TypeMobChanged();
    EXPECT_EQ(unit.ColorTypeMob(), platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    unit.unitMainSettings.typeAttack = TypeAttack::RangeMelee;
    unit.unitMainSettings.TypeMobChanged();
    EXPECT_EQ(unit.ColorTypeMob(), platform::Color(1.0f, 0.01f, 0.2f, 1.0f));
}

TEST(CatalogueEntries, EnumerationNamesRoundTrip) {
    EXPECT_EQ(EnumName(CategoriesTower::Splash), "Splash");
    EXPECT_EQ(ParseEnum<TypeAttack>("RangeMelee"), TypeAttack::RangeMelee);
    EXPECT_EQ(static_cast<int>(*ParseEnum<TowerTarget>("AttackSpeedPercent")), 7);
    EXPECT_EQ(ParseEnum<TypeCurrency>("gold"), std::nullopt);
    // A number without an enumerator gives an empty name instead of failing.
    EXPECT_EQ(EnumName(static_cast<TypeChest>(9)), "");
}

}  // namespace
}  // namespace varnhold
