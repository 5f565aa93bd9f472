#pragma once
// The battle-facing settings of a unit kind, with its attack-type colour.
#include <array>
#include <memory>
#include <string>

#include "account/catalogue/TypeMob.h"
#include "account/catalogue/UnitModel.h"

namespace varnhold {

class UnitMainSettings {
public:
    UnitMainSettings();

    // Copies the colour-table entry of `typeAttack` into `typeMobColor`.
    void TypeMobChanged();

    std::shared_ptr<const UnitModel> unitTemplate;
    int id = 0;
    // Unique: the other peer finds the unit kind by it.
    std::string name;
    varnhold::TypeAttack typeAttack = varnhold::TypeAttack::Melee;
    platform::Color typeMobColor;
    int HP = 0;
    float speed = 0.0f;
    float attackRange = 0.0f;
    int damage = 0;
    int manaCost = 0;
    float cooldown = 0.0f;
    float attackSpeed = 0.0f;
    // Displayed base level from which the unit can be learned.
    int needLevel = 0;
    int defence = 0;
    std::array<TypeMob, 4> typeMobs;
};

}  // namespace varnhold
