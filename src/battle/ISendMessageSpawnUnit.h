#pragma once
// Announces a new unit, a removed one and the base skill to the other peer.
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"

namespace varnhold {

namespace platform {
class GameObject;
}

class ISendMessageSpawnUnit {
public:
    virtual ~ISendMessageSpawnUnit() = default;
    virtual void SendMessageSpawnEnemyUnit(int32_t viewID, const std::string& unitName,
                                           platform::Vector3 spawnPosition, int32_t lvl) = 0;
    // Tells the other peer, forgets the unit's view and destroys the unit.
    virtual void DestroyUnit(platform::GameObject* unit) = 0;
    virtual void EnemySkillInitialize(int32_t lvl) = 0;
};

}  // namespace varnhold
