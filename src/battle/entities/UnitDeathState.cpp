#include "battle/entities/UnitDeathState.h"

#include "battle/BattleController.h"
#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"

namespace varnhold {

UnitDeathState::UnitDeathState(NewUnit& unit, BattleController* battleController)
    : unit(unit), battleController(battleController) {}

void UnitDeathState::Enter() {
    unit.SetAnimationBool("Death", true);
    if (BattleController* controller = battleController.Get())
        controller->RemoveUnit(BattleSide::Self, platform::Ref<platform::GameObject>(&unit.gameObject()));
    unit.StartCoroutine(DestroyAfterDelay());
}

// Destroyed through the room service, so the mirror on the other peer goes too.
platform::Routine UnitDeathState::DestroyAfterDelay() {
    co_await platform::WaitForSeconds(kDestroyDelay);
    unit.DestroyThroughRoom();
}

}  // namespace varnhold
