#pragma once
// A melee fighter: decides a blow every attack period, the first a third of a period in, and deals its
// damage half a second after each blow.
#include "battle/entities/UnitTypeAttack.h"

namespace varnhold {

class UnitMeleeAttack : public UnitTypeAttack {
public:
    explicit UnitMeleeAttack(NewUnit& unit) : UnitTypeAttack(unit) {}

    platform::Routine Attack(platform::Ref<platform::GameObject> newTarget) override;
    void SpawnShell() override {}
    using UnitTypeAttack::MakeDmg;
};

}  // namespace varnhold
