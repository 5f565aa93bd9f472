/*
 * Copies a castle's catalogue values and scales mana and regeneration from the kept standart
 * values, so repeated upgrades do not compound.
 */
#include "account/owned/PlayerCastleData.h"

#include <cmath>

#include "account/GameConstant.h"

namespace varnhold {

PlayerCastleData::PlayerCastleData(int lvl, const CastleData& castleData)
    : standartMP(castleData.MP),
      standartMpRegen(castleData.MPStep),
      castleTemplate(castleData.CastleTemplate),
      name(castleData.Name),
      defence(castleData.Defence),
      hp(castleData.HP) {
    UpgradeCastle(lvl);
}

int32_t PlayerCastleData::Scale(int32_t base, int lvl) {
    // Level 1 adds nothing; a base of 100 at level 3 adds 100 x 0.05 x 2 = 10.
    const float bonus =
        static_cast<float>(base) * GameConstant::castleUpgradeConstan * static_cast<float>(lvl - 1);
    return base + static_cast<int32_t>(std::nearbyint(static_cast<double>(bonus)));
}

void PlayerCastleData::UpgradeCastle(int lvl) {
    MPStep = Scale(standartMpRegen, lvl);
    MP = Scale(standartMP, lvl);
}

}  // namespace varnhold
