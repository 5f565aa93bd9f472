#pragma once
// The mark a field tower puts on a unit in its range: an area visual and, with an effect, the effect kept
// alive.
#include "battle/entities/Weapon.h"
#include "platform/core/Template.h"

namespace varnhold {

class IEffect;

class Field : public Weapon {
public:
    // Every fixed step in range lifts the effect back to this many seconds.
    static constexpr float kEffectDuration = 1.5f;

    // The tower that made the mark and its range.
    platform::Ref<platform::GameObject> tower;
    float attackRange = 0.0f;
    // The visual instance under the unit.
    platform::Ref<platform::GameObject> field;
    bool haveFieldEffect = false;
    // The effect component the mark keeps alive (an IEffect); empty once it ran out.
    platform::Ref<platform::Component> effectScript;
    TowerEffect towerEffect = TowerEffect::Poison;

    // Mark with effect: called right after the component is added to a unit.
    void Initialize(platform::Ref<platform::GameObject> newTower, float newAttackRange,
                    const platform::Template& fieldTemplate, TowerEffect newEffect);
    // Mark without effect: only the visual; the component removes itself at its first fixed step.
    void Initialize(platform::Ref<platform::GameObject> newTower, float newAttackRange,
                    const platform::Template& fieldTemplate);

    void FixedUpdate() override;

    // The kept effect while it still exists.
    IEffect* Effect() const;

private:
    void CreateField(const platform::Template& fieldTemplate);
    void KeepEffect();

    // Set once the mark has queued its own removal; later fixed steps of the frame do nothing.
    bool removed = false;
};

}  // namespace varnhold
