#pragma once
// A mixed fighter: strikes in melee when the target is within 1.0, shoots like a ranged fighter otherwise.
#include "battle/entities/UnitTypeAttack.h"

namespace varnhold {

class UnitRangeMeleeAttack : public UnitTypeAttack {
public:
    // Farther than this the swing is a shot.
    static constexpr float kMeleeDistance = 1.0f;

    UnitRangeMeleeAttack(NewUnit& unit, const platform::Template* shell)
        : UnitTypeAttack(unit), shell(shell) {}

    platform::Routine Attack(platform::Ref<platform::GameObject> newTarget) override;
    void SpawnShell() override { ReleaseShell(shell); }
    using UnitTypeAttack::MakeDmg;

private:
    const platform::Template* shell;
};

}  // namespace varnhold
