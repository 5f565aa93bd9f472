#include "battle/entities/UnitMeleeAttack.h"

#include "battle/entities/NewUnit.h"
#include "platform/core/Awaitables.h"

namespace varnhold {

// One blow per period: decided a third in, the swing held for two thirds, then a third of rest.
platform::Routine UnitMeleeAttack::Attack(platform::Ref<platform::GameObject> newTarget) {
    target = std::move(newTarget);
    co_await platform::WaitForSeconds(Period() / 3.0f);
    for (;;) {
        if (!InReach()) {
            Leave();
            co_return;
        }
        unit.SetAnimationBool("Hit", true);
        unit.StartCoroutine(MakeDmg(unit.damage()));
        co_await platform::WaitForSeconds((Period() / 3.0f) * 2.0f);
        unit.SetAnimationBool("Hit", false);
        co_await platform::WaitForSeconds(Period() / 3.0f);
    }
}

}  // namespace varnhold
