#pragma once
// Slowing on a unit: slower walking and a shorter attack period until the time runs out.
#include "battle/entities/UnitEffect.h"

namespace varnhold {

class Deceleration : public UnitEffect {
public:
    // A shell's slowing lasts this long.
    static constexpr float kShellDuration = 1.5f;
    static constexpr float kSpeedFactor = 0.7f;
    static constexpr float kAttackSpeedFactor = 0.8f;

    platform::Routine DurationTimer() override;

private:
    void Slow();
    void Restore();
};

}  // namespace varnhold
