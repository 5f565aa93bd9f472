/*
 * Computes an owned tower's damage and attack speed from its catalogue entry and level, then rates
 * it. Each upgrade starts again from the catalogue values, so bonuses do not pile up over repeated
 * calls.
 */
#include "account/owned/PlayerTowerData.h"

#include <cmath>

#include "account/GameConstant.h"

namespace varnhold {

PlayerTowerData::PlayerTowerData(std::shared_ptr<const varnhold::TowerData> data, int level, int baseIndex,
                                 int placePosition)
    : baseIndex(baseIndex),
      placePosition(placePosition),
      botCooldown(platform::DateTime::MinValue()),
      towerData(std::move(data)) {
    // The catalogue entry is dereferenced here, so it must not be null.
    assetID = towerData->idItem();
    UpgradeLevel(level);
    // Must follow UpgradeLevel, since the rating divides the damage by the attack speed set there.
    efficiency = ComputeEfficiency();
}

void PlayerTowerData::UpgradeLevel(int lvl) {
    const auto& base = *towerData;
    const float level = static_cast<float>(lvl);
    Level = lvl;
    const float damageBonus = static_cast<float>(base.Damage()) * GameConstant::towerUpgradeConstant * level;
    // Under the default rounding mode ties go to the even number: a bonus of 2.5 adds 2.
    damage = base.Damage() + static_cast<int>(std::nearbyint(damageBonus));
    // The speed bonus is rounded to a whole number too, so small speeds never grow.
    const float speedBonus = base.AttackSpeed() * GameConstant::towerUpgradeConstant * level;
    attackSpeed = base.AttackSpeed() + std::nearbyint(speedBonus);
}

float PlayerTowerData::ComputeEfficiency() const {
    float e = static_cast<float>(damage) / attackSpeed;
    e *= towerData->TypeAttack() == TypeAttack::Field ? GameConstant::fildDamageCoefficient
                                                      : GameConstant::rangeDamageCoefficient;
    switch (towerData->CategoriesTower()) {
        case CategoriesTower::Damage:
            return e * GameConstant::oneTargetCoefficient;
        case CategoriesTower::Debuff:
            return e * GameConstant::deBuffCoefficient;
        // Categories other than Damage and Debuff share the splash weight.
        default:
            return e * GameConstant::splashCoefficient;
    }
}

}  // namespace varnhold
