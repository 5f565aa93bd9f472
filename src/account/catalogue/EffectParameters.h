#pragma once
// What an effect changes, by how much and for how long; declared for data authoring, read by no rule.
#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

struct EffectParameters {
    TowerTarget towerTarget = TowerTarget::Hp;
    float count = 0.0f;
    float duration = 0.0f;
};

}  // namespace varnhold
