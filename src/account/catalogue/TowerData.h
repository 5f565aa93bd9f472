/*
 * Presents one tower kind through the common item interface and adds the tower-only values: range,
 * category, effect and level models. Calls are forwarded to the main and shop records, and
 * GetTowerWithLvl looks into the level templates. The three records are public and read afresh on
 * each call, so filling them is all it takes to set up an entry.
 */
#pragma once
// One tower kind of the catalogue.
#include <memory>

#include "account/catalogue/ItemData.h"
#include "account/catalogue/TowerLevelTemplates.h"
#include "account/catalogue/TowerMainSettings.h"
#include "account/catalogue/TowerShopSettings.h"

namespace varnhold {

class TowerData : public ItemData {
public:
    int idItem() const override { return towerMainSettings.id; }
    // The id must stay equal to the tower's position in the tower list, so a new value has to go
    // with a matching position.
    void idItem(int value) override { towerMainSettings.id = value; }
    const std::string& Name() const override { return towerMainSettings.towerName; }
    // Returns the copy made by towerShopSettings.ChangeRarity(); setting typeRarity alone leaves
    // this at the former grade.
    const varnhold::Rarity& Rarity() const override { return towerShopSettings.rarity; }
    varnhold::TypeAttack TypeAttack() const override { return towerMainSettings.typeAttack; }
    // The icon is kept with the battle settings, unlike the background picture, which is in the
    // shop settings.
    const std::string& Icon() const override { return towerMainSettings.icon; }
    const std::string& BackgroundIcon() const override { return towerShopSettings.backgroundIcon; }
    int Price() const override { return towerShopSettings.price; }
    int PriceUpgrade() const override { return towerShopSettings.upgradePrice; }
    int Damage() const override { return towerMainSettings.damage; }
    float AttackSpeed() const override { return towerMainSettings.attackSpeed; }
    int ManaCost() const override { return towerMainSettings.manaCost; }
    // Stored in whole units and widened for the shared interface, so 5 is returned as 5.0f.
    float Cooldown() const override { return static_cast<float>(towerMainSettings.cooldown); }
    const std::string& Description() const override { return towerShopSettings.description; }
    TypeCurrency Currency() const override { return towerShopSettings.currency; }
    TypeCurrency CurrencyUpgrade() const override { return towerShopSettings.currencyUpgrade; }
    // Nothing sets a tower's own needed level; its rarity's level is the real requirement.
    int NeedLevel() const override { return needLevel; }

    float RangeAttack() const { return towerMainSettings.rangeAttack; }
    int Manacost() const { return towerMainSettings.manaCost; }
    varnhold::CategoriesTower CategoriesTower() const { return towerMainSettings.categoriesTower; }
    bool HaveEffect() const { return towerMainSettings.haveEffect; }
    // Meaningful only when HaveEffect() is true, since the stored field starts as Poison even for
    // a tower without an effect.
    varnhold::TowerEffect TowerEffect() const { return towerMainSettings.towerEffect; }
    // The model of tower level lvl (1 to 9); null outside the stored levels.
    std::shared_ptr<const TowerLevelModel> GetTowerWithLvl(int lvl) const;

    TowerMainSettings towerMainSettings;
    TowerShopSettings towerShopSettings;
    TowerLevelTemplates levelTemplates;

private:
    int needLevel = 0;
};

}  // namespace varnhold
