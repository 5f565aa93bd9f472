/*
 * Presents one unit kind through the common item interface by forwarding each call to one of two
 * public records. Battle numbers come from unitMainSettings, while price, pictures, text and
 * rarity come from unitShopSettings. Nothing is cached here, so a change to either record shows in
 * the next call.
 */
#pragma once
// One unit kind of the catalogue.
#include <memory>

#include "account/catalogue/ItemData.h"
#include "account/catalogue/UnitMainSettings.h"
#include "account/catalogue/UnitShopSettings.h"

namespace varnhold {

class MobData : public ItemData {
public:
    int idItem() const override { return unitMainSettings.id; }
    // Writes straight into the battle settings, so idItem() and unitMainSettings.id cannot
    // disagree.
    void idItem(int value) override { unitMainSettings.id = value; }
    const std::string& Name() const override { return unitMainSettings.name; }
    // The type is written with its namespace because inside the class the plain name means this
    // method.
    const varnhold::Rarity& Rarity() const override { return unitShopSettings.rarity; }
    varnhold::TypeAttack TypeAttack() const override { return unitMainSettings.typeAttack; }
    const std::string& Icon() const override { return unitShopSettings.icon; }
    const std::string& BackgroundIcon() const override { return unitShopSettings.background; }
    int Price() const override { return unitShopSettings.price; }
    int PriceUpgrade() const override { return unitShopSettings.priceUpgrade; }
    int Damage() const override { return unitMainSettings.damage; }
    float AttackSpeed() const override { return unitMainSettings.attackSpeed; }
    int ManaCost() const override { return unitMainSettings.manaCost; }
    float Cooldown() const override { return unitMainSettings.cooldown; }
    const std::string& Description() const override { return unitShopSettings.description; }
    TypeCurrency Currency() const override { return unitShopSettings.buyCurrency; }
    TypeCurrency CurrencyUpgrade() const override { return unitShopSettings.upgradeCurrency; }
    // The unit's own level, held apart from the level in Rarity(); changing the grade does not
    // alter it.
    int NeedLevel() const override { return unitMainSettings.needLevel; }

    int HP() const { return unitMainSettings.HP; }
    // Follows typeAttack only after unitMainSettings.TypeMobChanged() has run.
    const platform::Color& ColorTypeMob() const { return unitMainSettings.typeMobColor; }
    int Defence() const { return unitMainSettings.defence; }
    float AttackRange() const { return unitMainSettings.attackRange; }
    // Hands out a reference to the stored pointer; copy it to keep the model alive beyond this
    // entry.
    const std::shared_ptr<const UnitModel>& UnitTemplate() const { return unitMainSettings.unitTemplate; }
    float Speed() const { return unitMainSettings.speed; }

    UnitMainSettings unitMainSettings;
    UnitShopSettings unitShopSettings;
};

}  // namespace varnhold
