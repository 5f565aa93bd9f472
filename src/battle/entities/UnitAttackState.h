#pragma once
// A unit fighting its target: runs its attack type's routine, turns towards the target and finds a new
// one when the target dies.
#include <memory>

#include "account/catalogue/EconomyEnums.h"
#include "battle/IDamageSystem.h"
#include "battle/entities/UnitBaseState.h"
#include "battle/entities/UnitTypeAttack.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/PoseMemo.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace varnhold {

class UnitAttackState : public UnitBaseState {
public:
    // A `Field` attack type gets no attack routine: such a unit stands and only turns.
    UnitAttackState(NewUnit& unit, BattleController* battleController, TypeAttack typeAttack,
                    const platform::Template* shell);

    void Enter() override;
    void Exit() override;
    void Update() override;

    void SpawnShell();
    // Raised by the target's OnObjectDestroy.
    void OnTargetDestroy();
    // The unit's object is going away: drop the subscription to the target.
    void CleanUp();

    UnitTypeAttack* typeAttack() const { return attackType.get(); }

private:
    void Subscribe(const platform::Ref<platform::GameObject>& newTarget);
    void Unsubscribe();
    void StopAttackRoutine();
    void TurnTowardsTarget();

    std::unique_ptr<UnitTypeAttack> attackType;
    platform::RoutineHandle attackRoutine;
    // The target whose OnObjectDestroy this state listens to.
    platform::InterfaceRef<IDamageSystem> subscribedSystem;
    // The last turn that left the body as it was, so the same turn again can be skipped.
    platform::PoseMemo bodyRest;
};

}  // namespace varnhold
