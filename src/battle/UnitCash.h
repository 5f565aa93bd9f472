#pragma once
// A unit's last known state, kept by the battle so the unit can be rebuilt after a reconnection.
#include <cstdint>
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace varnhold {

class PlayerMobData;

struct UnitCash {
    platform::Vector3 position{};
    platform::Quaternion rotation{0, 0, 0, 1};
    platform::Vector3 scale{1, 1, 1};
    int32_t targetID = 0;
    int32_t HP = 0;
    // Filled for the opponent's units only.
    int32_t MaxHP = 0;
    int32_t defence = 0;
    // Filled for own units only.
    std::shared_ptr<PlayerMobData> unitData;
};

}  // namespace varnhold
