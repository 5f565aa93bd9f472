#pragma once
// A ranged fighter: swings every attack period, the first half a period in; the projectile leaves when
// the attack animation calls SpawnShell.
#include "battle/entities/UnitTypeAttack.h"

namespace varnhold {

class UnitRangeAttack : public UnitTypeAttack {
public:
    UnitRangeAttack(NewUnit& unit, const platform::Template* shell) : UnitTypeAttack(unit), shell(shell) {}

    platform::Routine Attack(platform::Ref<platform::GameObject> newTarget) override;
    void SpawnShell() override { ReleaseShell(shell); }

private:
    const platform::Template* shell;
};

}  // namespace varnhold
