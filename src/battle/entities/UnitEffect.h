#pragma once
// What the timed effects on a unit share: their unit, their remaining time, the battle's pause.
#include "battle/IPause.h"
#include "battle/entities/IEffect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class BattleController;
class NewUnit;

class UnitEffect : public platform::Behaviour, public IEffect, public IPause {
public:
    platform::Ref<NewUnit> target;
    bool pause = false;
    platform::Ref<BattleController> battleController;

    float duration() const override { return durationLeft; }
    void SetDuration(float value) override { durationLeft = value; }
    // Finds the unit, joins the battle's pausable objects once and starts the effect's routine.
    void Initialize(float newDuration) override;
    void UpdateDuration(float newDuration) override;

    void Pause() override { pause = true; }
    void UnPause() override { pause = false; }

    void OnDestroy() override;

protected:
    float durationLeft = 0.0f;

private:
    bool listed = false;
};

}  // namespace varnhold
