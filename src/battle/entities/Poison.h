#pragma once
// Poison on a unit: each second it loses a tenth of its current HP, until the time runs out.
#include "battle/IPause.h"
#include "battle/entities/IEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class BattleController;
class NewUnit;

class Poison : public platform::Behaviour, public IEffect, public IPause {
public:
    // A shell's poison lasts this long.
    static constexpr float kShellDuration = 5.0f;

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

    // A tenth of the HP in single precision, rounded to the nearest integer with ties to even.
    static int PoisonDamage(int hp);

private:
    void Tick();

    float durationLeft = 0.0f;
    bool listed = false;
};

}  // namespace varnhold
