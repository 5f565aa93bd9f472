#include "battle/entities/Poison.h"

#include <cmath>

#include "battle/BattleController.h"
#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

void Poison::Initialize(float newDuration) {
    durationLeft = newDuration;
    target = GetComponent<NewUnit>();
    battleController = target ? target->battleController() : nullptr;
    if (battleController && !listed) {
        battleController->AddPausedObject(this);
        listed = true;
    }
    StartCoroutine(DurationTimer());
}

void Poison::UpdateDuration(float newDuration) {
    if (newDuration >= durationLeft) durationLeft = newDuration;
}

platform::Routine Poison::DurationTimer() {
    while (durationLeft > 0.0f) {
        co_await platform::WaitForSeconds(1.0);
        // A paused second passes without damage and without shortening the poison.
        if (!pause) Tick();
    }
    GetEngine().Destroy(this);
}

void Poison::Tick() {
    if (target) target->GetDamage(PoisonDamage(target->HP()));
    durationLeft -= 1.0f;
}

int Poison::PoisonDamage(int hp) {
    const float tenth = static_cast<float>(hp) * 0.1f;
    return static_cast<int>(std::nearbyint(tenth));
}

void Poison::OnDestroy() {
    if (listed && battleController) battleController->RemovePausedObject(this);
    listed = false;
}

}  // namespace varnhold
