/*
 * Raises and lowers the "Hit" flag for half a period each until the target is out of reach; with a
 * steady period of 2 s, swings begin 1, 3 and 5 s after the start.
 */
#include "battle/entities/UnitRangeAttack.h"

#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"

namespace varnhold {

// One swing per period; the animation releases the projectile through SpawnShell.
platform::Routine UnitRangeAttack::Attack(platform::Ref<platform::GameObject> newTarget) {
    target = std::move(newTarget);
    co_await platform::WaitForSeconds(Period() * 0.5f);
    for (;;) {
        if (!InReach()) {
            Leave();
            co_return;
        }
        unit.SetAnimationBool("Hit", true);
        co_await platform::WaitForSeconds(Period() * 0.5f);
        unit.SetAnimationBool("Hit", false);
        co_await platform::WaitForSeconds(Period() * 0.5f);
    }
}

}  // namespace varnhold
