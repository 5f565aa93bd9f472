#pragma once
// What the message intercepter asks of the tower factory when the opponent reports a new tower.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace varnhold {

class IEnemyTowerSpawner {
public:
    virtual ~IEnemyTowerSpawner() = default;
    // Builds the mirror of the opponent's tower on the opponent's place `spawnPos`; null when it cannot.
    virtual platform::Ref<platform::GameObject> CreateEnemy(int32_t viewID, int32_t towerAssetID,
                                                            int32_t towerTemplateLvl, int32_t damage,
                                                            float speedAttack, int32_t spawnPos) = 0;
};

}  // namespace varnhold
