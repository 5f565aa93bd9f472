#pragma once
// Poison on a unit: each second it loses a tenth of its current HP, until the time runs out.
#include "battle/entities/UnitEffect.h"

namespace varnhold {

class Poison : public UnitEffect {
public:
    // A shell's poison lasts this long.
    static constexpr float kShellDuration = 5.0f;

    platform::Routine DurationTimer() override;

    // A tenth of the HP in single precision, rounded to the nearest integer with ties to even.
    static int PoisonDamage(int hp);

private:
    void Tick();
};

}  // namespace varnhold
