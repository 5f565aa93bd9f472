#pragma once
// The rhythm of a unit's attacks: a stepped routine paced by the unit's attack period that checks reach
// before every blow and sends the unit walking again when the target is out of reach.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace varnhold {

class NewUnit;

class UnitTypeAttack {
public:
    explicit UnitTypeAttack(NewUnit& unit) : unit(unit) {}
    virtual ~UnitTypeAttack() = default;
    UnitTypeAttack(const UnitTypeAttack&) = delete;
    UnitTypeAttack& operator=(const UnitTypeAttack&) = delete;

    // The routine the attack state starts on the unit.
    virtual platform::Routine Attack(platform::Ref<platform::GameObject> target) = 0;
    // Called by the attack animation when a projectile leaves.
    virtual void SpawnShell() = 0;

    // The target remembered when the running routine started.
    const platform::Ref<platform::GameObject>& RoutineTarget() const { return target; }

protected:
    // The unit's current target (not the routine's) lies within its attack distance.
    bool InReach() const;
    // Back to walking; leaving the attack state stops the routine.
    void Leave();
    // Waits 0.5 s, then the unit's target at that moment takes the damage, if it still exists.
    platform::Routine MakeDmg(int32_t dmg);
    // Fires `shell` from the unit's shell point at its target, if that is still the routine's target.
    void ReleaseShell(const platform::Template* shell);
    // The unit's attack period, read afresh at every wait.
    float Period() const;

    NewUnit& unit;
    platform::Ref<platform::GameObject> target;
};

}  // namespace varnhold
