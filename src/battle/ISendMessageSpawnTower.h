#pragma once
// Announces a new tower and a removed one to the other peer, which builds or removes its mirror.
#include <cstdint>

namespace varnhold {

namespace platform {
class GameObject;
}

class ISendMessageSpawnTower {
public:
    virtual ~ISendMessageSpawnTower() = default;
    virtual void SendMessageSpawnEnemyTower(int32_t viewID, int32_t towerAssetID, int32_t towerTemplateLvl,
                                            int32_t damage, float speedAttack, int32_t spawnPos) = 0;
    // Tells the other peer, forgets the tower's view and destroys the tower.
    virtual void DestroyTower(platform::GameObject* tower) = 0;
};

}  // namespace varnhold
