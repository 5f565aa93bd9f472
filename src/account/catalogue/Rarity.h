#pragma once
// One rarity grade of an item: the base level it needs and the colour it is shown in.
#include <array>

#include "account/catalogue/EconomyEnums.h"
#include "platform/math/Color.h"

namespace varnhold {

class Rarity {
public:
    Rarity(varnhold::TypeRarity typeRarity, int needLevel, platform::Color colorRarity);

    // The rarity tables, one entry per grade in declared order; towers and units differ only in levels.
    static std::array<Rarity, 4> TowerTable();
    static std::array<Rarity, 4> UnitTable();

    varnhold::TypeRarity TypeRarity;
    // Displayed base level (level index + 1) from which an item of this grade may be used.
    int NeedLevel;
    platform::Color ColorRarity;
};

}  // namespace varnhold
