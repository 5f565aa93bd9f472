/*
 * Runs the poison as a coroutine that ticks once a second and finally destroys the effect, not the
 * unit.
 */
#include "battle/entities/Poison.h"

#include <cmath>

#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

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
    // 25 HP gives 2 and 35 gives 4; at 5 HP or less the tick is 0.
    return static_cast<int>(std::nearbyint(tenth));
}

}  // namespace varnhold
