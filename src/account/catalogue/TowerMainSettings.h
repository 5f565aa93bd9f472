#pragma once
// The battle-facing settings of a tower kind.
#include <string>

#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

struct TowerMainSettings {
    // Equal to the tower's position in the tower list.
    int id = 0;
    std::string towerName;
    CategoriesTower categoriesTower = CategoriesTower::Damage;
    TypeAttack typeAttack = TypeAttack::Range;
    std::string icon;
    int damage = 0;
    float rangeAttack = 0.0f;
    float attackSpeed = 0.0f;
    int manaCost = 0;
    int cooldown = 0;
    bool haveEffect = false;
    TowerEffect towerEffect = TowerEffect::Poison;
};

}  // namespace varnhold
