#pragma once
// A castle's stats at one base level: HP and defence as catalogued, mana and regeneration scaled by level.
#include <cstdint>
#include <memory>
#include <string>

#include "account/catalogue/CastleData.h"

namespace varnhold {

class PlayerCastleData {
public:
    PlayerCastleData(int lvl, const CastleData& castleData);

    // Rescales mana and regeneration from the level-1 values to level `lvl`.
    void UpgradeCastle(int lvl);
    // base + nearest(base x 0.05 x (lvl - 1)), the product formed in single precision.
    static int32_t Scale(int32_t base, int lvl);

    const std::shared_ptr<const CastleModel>& CastleTemplate() const { return castleTemplate; }
    const std::string& Name() const { return name; }
    int32_t Defence() const { return defence; }
    int32_t HP() const { return hp; }

    int32_t MP = 0;
    int32_t MPStep = 0;
    int32_t standartMP = 0;
    int32_t standartMpRegen = 0;

private:
    std::shared_ptr<const CastleModel> castleTemplate;
    std::string name;
    int32_t defence = 0;
    int32_t hp = 0;
};

}  // namespace varnhold
