#pragma once
// A unit walking towards its target: re-chooses the target every fixed step and attacks once in reach.
#include "battle/entities/UnitBaseState.h"
#include "platform/nav/NavMeshObstacle.h"

namespace varnhold {

class UnitMoveState : public UnitBaseState {
public:
    // Sets the agent's speed to the unit's.
    UnitMoveState(NewUnit& unit, BattleController* battleController);

    void Enter() override;
    void Exit() override;
    void Update() override;

    void SetUnitSpeed(float speed);

private:
    void WalkTo(const platform::GameObject& goal);
    void StoreWalkingPose();

    platform::Ref<platform::NavMeshObstacle> obstacle;
};

}  // namespace varnhold
