#pragma once
// The drag-and-merge keeper of both sides' tower places as the set-up wires it.
#include "battle/TowerPlaces.h"

namespace varnhold {

class BattleController;
class ISendMessageSpawnTower;
class TowerFactory;

class IPoolingTowers {
public:
    virtual ~IPoolingTowers() = default;
    virtual void Initialize(const TowerPlaces& selfTowerPos, const TowerPlaces& enemyTowerPos,
                            TowerFactory* towerFactory, ISendMessageSpawnTower* sendMessage,
                            BattleController* battleController) = 0;
};

}  // namespace varnhold
