#include "account/owned/PlayerMobData.h"

#include <cmath>

#include "account/GameConstant.h"

namespace varnhold {

namespace {

// The level bonus of a statistic, formed in single precision.
float Bonus(float base, int level) {
    return base * GameConstant::unitUpgradeConstant * static_cast<float>(level);
}

int RoundedBonus(int base, int level) {
    return static_cast<int>(std::nearbyint(Bonus(static_cast<float>(base), level)));
}

// Armour adds a flat 10 at every level.
constexpr int defenceBonus = 10;

}  // namespace

PlayerMobData::PlayerMobData(std::shared_ptr<const MobData> unitData, int level, int unitBaseID)
    : botCooldown(platform::DateTime::MinValue()), unitBaseID(unitBaseID), unitData(std::move(unitData)) {
    UpdateLevel(level);
    efficiency = ComputeEfficiency();
    if (level > 0) isBuyed = true;
}

void PlayerMobData::UpdateLevel(int newLevel) {
    const MobData& base = *unitData;
    Level = newLevel;
    AttackSpeed = base.AttackSpeed() + Bonus(base.AttackSpeed(), newLevel);
    Damage = base.Damage() + RoundedBonus(base.Damage(), newLevel);
    Defence = base.Defence() + defenceBonus;
    HP = base.HP() + RoundedBonus(base.HP(), newLevel);
    Speed = base.Speed() + Bonus(base.Speed(), newLevel);
}

float PlayerMobData::ComputeEfficiency() const {
    // Integer steps truncate on purpose: any defence below 100 leaves the divisor at 100.
    const int divisor = 100 - 100 * (Defence / 100);
    const int hpTerm = divisor == 0 ? 0 : HP / divisor;
    float e = static_cast<float>(Damage) / AttackSpeed * static_cast<float>(hpTerm);
    if (unitData->TypeAttack() != TypeAttack::Melee) e += static_cast<float>(Damage);
    return e;
}

}  // namespace varnhold
