/*
 * Chooses between a shot and a strike anew for each swing, from the distance at that moment, and
 * leaves the shot's damage to the projectile.
 */
#include "battle/entities/UnitRangeMeleeAttack.h"

#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"

namespace varnhold {

// The animation float "TypeAttack" picks the swing: 1 shoots (through SpawnShell), 0 strikes.
platform::Routine UnitRangeMeleeAttack::Attack(platform::Ref<platform::GameObject> newTarget) {
    target = std::move(newTarget);
    co_await platform::WaitForSeconds(Period() * 0.5f);
    for (;;) {
        const float distance = unit.DistanceToTarget();
        if (!InReach()) {
            Leave();
            co_return;
        }
        unit.SetAnimationBool("Hit", true);
        // Exactly 1.0 still strikes, while 1.2 shoots if that is in reach. The strike's damage
        // runs as its own coroutine, so its delay does not lengthen the swing.
        if (distance > kMeleeDistance) {
            unit.SetAnimationFloat("TypeAttack", 1.0f);
        } else {
            unit.SetAnimationFloat("TypeAttack", 0.0f);
            unit.StartCoroutine(MakeDmg(unit.damage()));
        }
        co_await platform::WaitForSeconds(Period() * 0.5f);
        unit.SetAnimationBool("Hit", false);
        unit.SetAnimationBool("RangeHit", false);
        co_await platform::WaitForSeconds(Period() * 0.5f);
    }
}

}  // namespace varnhold
