/*
 * Gives a unit state its target and the distances that go with it. FindTarget picks the nearest
 * opposing unit, or the opposing castle when the list yields none, and passes the choice through
 * AimAt to the walking agent and the unit before sending it to the other peer.
 */
#include "battle/entities/UnitBaseState.h"

#include "battle/BattleController.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/NewUnit.h"

namespace varnhold {

UnitBaseState::UnitBaseState(NewUnit& unit, BattleController* battleController)
    : unit(unit),
      battleController(battleController),
      agent(unit.GetComponent<platform::NavMeshAgent>()),
      nearestSearch(NearestUnitSearch::Of(unit.GetEngine())) {}

IDamageSystem* UnitBaseState::targetDamageSystem() const {
    const platform::GameObject* goal = target.Get();
    return goal != nullptr ? goal->GetComponent<IDamageSystem>() : nullptr;
}

platform::Ref<platform::GameObject> UnitBaseState::FindTarget() {
    // With the battle gone the old target is returned as it stands, and neither the distances nor
    // the other peer are touched.
    BattleController* controller = battleController.Get();
    if (controller == nullptr) return target;
    // The lists are named from the player's side, so a bot's opponents are in Self and the
    // player's are in Enemy.
    const auto& opposingUnits = controller->Units(unit.isBot() ? BattleSide::Self : BattleSide::Enemy);
    const auto& opposingCastle = unit.isBot() ? controller->selfCastle : controller->enemyCastle;
    platform::Ref<platform::GameObject> nearest = FindNearestEnemy(opposingUnits);
    if (nearest) {
        AimAt(nearest, unit.defaultAttackDistance());
    } else {
        // With a default distance of 1 and a radius of 0.5, the agent stops at 1.5 and the attack
        // distance then grows to 2.
        AimAt(opposingCastle, unit.defaultAttackDistance() + NewUnit::castleRadius);
        // The castle's body counts on both sides of the stopping point.
        unit.SetAttackDistance(unit.attackDistance() + NewUnit::castleRadius);
    }
    unit.SetTarget(target);
    unit.SendRemote(RemoteCallNames::RPCFindTarget, {unit.TargetViewIdOf(target)});
    return target;
}

void UnitBaseState::AimAt(const platform::Ref<platform::GameObject>& chosen, float stoppingDistance) {
    target = chosen;
    if (platform::NavMeshAgent* walker = agent.Get()) walker->stoppingDistance = stoppingDistance;
    unit.SetAttackDistance(stoppingDistance);
}

platform::Ref<platform::GameObject> UnitBaseState::FindNearestEnemy(
    const std::vector<platform::Ref<platform::GameObject>>& list) const {
    return nearestSearch->Nearest(list, unit.transform().position());
}

}  // namespace varnhold
