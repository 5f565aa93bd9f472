#pragma once
// A tower's attack: keeps a target in reach or searches anew, runs the attack routine, turns the turret,
// and restarts after a target's death.
#include <memory>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "battle/entities/IState.h"
#include "battle/entities/ITowerTypeAttack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace varnhold {

class BattleController;
class NewTower;

class TowerAttackState : public IState {
public:
    TowerAttackState(TypeAttack typeAttack, NewTower& tower, BattleController* battleController,
                     const platform::Template* shell, platform::Transform* bulletSpawnPosition,
                     platform::GameObject* rotateElement);
    ~TowerAttackState() override;
    TowerAttackState(const TowerAttackState&) = delete;
    TowerAttackState& operator=(const TowerAttackState&) = delete;

    void Enter() override;
    void Exit() override;
    void Update() override;

    // A watched target died.
    void OnTargetDestroy();
    // After a reconnect: watch the deaths of the rebuilt targets.
    void ReconnectAttack();
    // The tower is going away.
    void CleanUp();

    // Null for attack types no tower uses (Melee, RangeMelee).
    ITowerTypeAttack* towerTypeAttack() const { return typeAttack.get(); }
    bool attacking() const { return static_cast<bool>(routine); }

private:
    void StartAttack();
    void StopAttack();
    // Each target's death is watched once, however often the search returns it.
    void Watch(const std::vector<platform::Ref<platform::GameObject>>& targets);
    void UnwatchAll();

    std::unique_ptr<ITowerTypeAttack> typeAttack;
    NewTower& tower;
    BattleController* battleController;
    platform::RoutineHandle routine;
    platform::Ref<platform::GameObject> rotateElement;
    std::vector<platform::Ref<platform::GameObject>> watched;
};

}  // namespace varnhold
