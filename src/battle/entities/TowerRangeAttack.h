#pragma once
// A tower that holds the nearest opposing unit as its target and shoots a shell at it every period.
#include "battle/entities/ITowerTypeAttack.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace varnhold {

class BattleController;
class NewTower;

class TowerRangeAttack : public ITowerTypeAttack {
public:
    TowerRangeAttack(NewTower& tower, BattleController* battleController, const platform::Template* shell,
                     platform::Transform* bulletSpawnPosition);

    // The nearest opposing unit, in range or not; of equally near units the earlier one.
    void FindTarget(std::vector<platform::Ref<platform::GameObject>>& targets) override;
    platform::Routine Attack() override;
    // The owner fired: the same shell, but it deals nothing.
    void RPCSpawnShell() override;

private:
    void SpawnShell(bool isMine);

    NewTower& tower;
    BattleController* battleController;
    const platform::Template* shell;
    platform::Ref<platform::Transform> bulletSpawnPosition;
};

}  // namespace varnhold
