/*
 * Slows the target for as long as durationLeft lasts, then restores its default speeds and
 * destroys itself.
 */
#include "battle/entities/Deceleration.h"

#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"

namespace varnhold {

platform::Routine Deceleration::DurationTimer() {
    Slow();
    while (durationLeft > 0.0f) {
        co_await platform::NextFrame();
        // A paused effect keeps its remaining time.
        if (!pause) durationLeft -= GetEngine().time().deltaTime();
    }
    Restore();
    GetEngine().Destroy(this);
}

void Deceleration::Slow() {
    if (!target) return;
    // Scaled from the defaults, not the current values, so slowing twice still gives 0.7 of normal
    // speed.
    target->SetSpeed(target->defaultSpeed() * kSpeedFactor);
    target->SetAttackSpeed(target->defaultAttackSpeed() * kAttackSpeedFactor);
}

void Deceleration::Restore() {
    if (!target) return;
    target->SetSpeed(target->defaultSpeed());
    target->SetAttackSpeed(target->defaultAttackSpeed());
}

}  // namespace varnhold
