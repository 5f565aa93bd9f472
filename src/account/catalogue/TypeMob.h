#pragma once
// One entry of the attack-type colour table that marks a unit's attack type in the interface.
#include "account/catalogue/EconomyEnums.h"
#include "platform/math/Color.h"

namespace varnhold {

struct TypeMob {
    TypeMob(varnhold::TypeAttack typeAttack, platform::Color typeMobColor)
        : typeAttack(typeAttack), typeMobColor(typeMobColor) {}

    varnhold::TypeAttack typeAttack;
    platform::Color typeMobColor;
};

}  // namespace varnhold
