#pragma once
// Slowing on a unit: slower walking and a shorter attack period until the time runs out.
#include "battle/IPause.h"
#include "battle/entities/IEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class BattleController;
class NewUnit;

class Deceleration : public platform::Behaviour, public IEffect, public IPause {
public:
    // A shell's slowing lasts this long.
    static constexpr float kShellDuration = 1.5f;
    static constexpr float kSpeedFactor = 0.7f;
    static constexpr float kAttackSpeedFactor = 0.8f;

    platform::Ref<NewUnit> target;
    bool pause = false;
    platform::Ref<BattleController> battleController;

    float duration() const override { return durationLeft; }
    void SetDuration(float value) override { durationLeft = value; }
    platform::Routine DurationTimer() override;
    void Initialize(float newDuration) override;
    void UpdateDuration(float newDuration) override;

    void Pause() override { pause = true; }
    void UnPause() override { pause = false; }

    void OnDestroy() override;

private:
    void Slow();
    void Restore();

    float durationLeft = 0.0f;
    bool listed = false;
};

}  // namespace varnhold
