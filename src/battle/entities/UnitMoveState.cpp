/*
 * Moves a unit one step at a time until it can fight. Update lets FindTarget choose the target,
 * steers the agent to it and hands over to UnitAttackState once it is in reach. Enter and Exit
 * switch the agent and the obstacle in opposite directions, so a unit is not a walker and an
 * obstacle at once.
 */
#include "battle/entities/UnitMoveState.h"

#include "battle/entities/NewUnit.h"
#include "battle/entities/UnitAttackState.h"
#include "platform/core/Engine.h"

namespace varnhold {

UnitMoveState::UnitMoveState(NewUnit& unit, BattleController* battleController)
    : UnitBaseState(unit, battleController), obstacle(unit.GetComponent<platform::NavMeshObstacle>()) {
    SetUnitSpeed(unit.speed());
}

void UnitMoveState::SetUnitSpeed(float speed) {
    if (platform::NavMeshAgent* walker = agent.Get()) walker->speed = speed;
}

void UnitMoveState::Enter() {
    unit.SetAnimationBool("Move", true);
    target = unit.target();
    if (platform::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(true);
    if (platform::NavMeshObstacle* standing = obstacle.Get()) standing->SetEnabled(false);
}

void UnitMoveState::Exit() {
    unit.SetAnimationBool("Move", false);
    if (platform::NavMeshAgent* walker = agent.Get()) walker->SetEnabled(false);
    // A fighting unit blocks the paths of the others.
    if (platform::NavMeshObstacle* standing = obstacle.Get()) standing->SetEnabled(true);
}

void UnitMoveState::Update() {
    FindTarget();
    if (const platform::GameObject* goal = target.Get()) {
        WalkTo(*goal);
        // Reach is inclusive: with an attack distance of 2, a unit exactly 2 away attacks.
        if (unit.attackDistance() >= unit.DistanceToTarget()) unit.SetState(unit.GetState<UnitAttackState>());
    }
    // The walking animation gets the share of full speed: moving at 1.5 with a speed of 3 gives
    // 0.5. At speed zero the write is skipped, which avoids dividing by zero and leaves the last
    // value standing.
    if (const platform::NavMeshAgent* walker = agent.Get(); walker != nullptr && walker->speed > 0.0f)
        unit.SetAnimationFloat("VelocityX", walker->velocity().magnitude() / walker->speed);
    StoreWalkingPose();
}

void UnitMoveState::WalkTo(const platform::GameObject& goal) {
    platform::NavMeshAgent* walker = agent.Get();
    if (walker == nullptr) return;
    const platform::Vector3 destination = goal.transform().position();
    // The path itself serves nobody: only whether there is one.
    if (!walker->HasPathTo(destination)) unit.GetEngine().Log().Info("nonono");
    // Set even when no path was found; that case is only logged.
    walker->SetDestination(destination);
}

// Only a walking unit's pose is kept for rebuilding it after a reconnect.
void UnitMoveState::StoreWalkingPose() {
    const std::shared_ptr<UnitCash>& cash = unit.unitCash();
    if (!cash) return;
    cash->position = unit.transform().position();
    cash->rotation = unit.transform().rotation();
}

}  // namespace varnhold
