#pragma once
// What the message intercepter asks of the unit factory when the opponent reports a unit or its skill.
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace varnhold {

class IEnemyUnitSpawner {
public:
    virtual ~IEnemyUnitSpawner() = default;
    // Turns the networked object of `viewID` into the mirror of the opponent's unit; null when it cannot.
    virtual platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, const std::string& unitName,
                                                            platform::Vector3 spawnPosition, int32_t lvl) = 0;
    virtual void EnemySkillInitialize(int32_t lvl) = 0;
};

}  // namespace varnhold
