#pragma once
// Shared part of a unit's move and attack states: the target, its damage interface and target choice.
#include <memory>
#include <vector>

#include "battle/IDamageSystem.h"
#include "battle/entities/IState.h"
#include "battle/entities/NearestUnitSearch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshAgent.h"

namespace varnhold {

class BattleController;
class NewUnit;

class UnitBaseState : public IState {
public:
    UnitBaseState(NewUnit& unit, BattleController* battleController);

    // The state's own view of the target, refreshed by FindTarget and by Enter.
    platform::Ref<platform::GameObject> target;
    // The damage interface of `target`; null once it is gone.
    IDamageSystem* targetDamageSystem() const;

protected:
    // Nearest opposing unit, else the opposing castle with room for its body. Also tells the mirror.
    platform::Ref<platform::GameObject> FindTarget();

    NewUnit& unit;
    platform::Ref<BattleController> battleController;
    platform::Ref<platform::NavMeshAgent> agent;

private:
    // Of equally near units the earlier one in the list wins; entries already gone are skipped.
    platform::Ref<platform::GameObject> FindNearestEnemy(
        const std::vector<platform::Ref<platform::GameObject>>& list) const;
    void AimAt(const platform::Ref<platform::GameObject>& chosen, float stoppingDistance);

    // Shared by the units of the engine: most of them search the same two lists every fixed step.
    std::shared_ptr<NearestUnitSearch> nearestSearch;
};

}  // namespace varnhold
