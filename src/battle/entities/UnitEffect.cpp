/*
 * Ties a timed effect to the unit on its object and to that unit's battle, whose pausable objects
 * it leaves on destruction.
 */
#include "battle/entities/UnitEffect.h"

#include "battle/BattleController.h"
#include "battle/entities/NewUnit.h"

namespace varnhold {

void UnitEffect::Initialize(float newDuration) {
    durationLeft = newDuration;
    target = GetComponent<NewUnit>();
    battleController = target ? target->battleController() : nullptr;
    if (battleController && !listed) {
        battleController->AddPausedObject(this);
        listed = true;
    }
    StartCoroutine(DurationTimer());
}

void UnitEffect::UpdateDuration(float newDuration) {
    // A renewal never shortens the effect: with 5 s left, 3 changes nothing and 8 replaces it.
    if (newDuration >= durationLeft) durationLeft = newDuration;
}

void UnitEffect::OnDestroy() {
    if (listed && battleController) battleController->RemovePausedObject(this);
    listed = false;
}

}  // namespace varnhold
