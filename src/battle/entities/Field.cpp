/*
 * Attaches an area visual to the object it sits on and, on a NewUnit, keeps a timed effect alive
 * while the tower is in range. Initialize creates the visual and finds or adds the effect; each
 * fixed step then tops its time up. Leaving the range removes mark and visual, while the effect
 * runs out by itself.
 */
#include "battle/entities/Field.h"

#include "battle/entities/IEffect.h"
#include "battle/entities/NewUnit.h"
#include "platform/core/Engine.h"

namespace varnhold {

void Field::Initialize(platform::Ref<platform::GameObject> newTower, float newAttackRange,
                       const platform::Template& fieldTemplate, TowerEffect newEffect) {
    towerEffect = newEffect;
    effect = newEffect;
    haveFieldEffect = true;
    tower = newTower;
    attackRange = newAttackRange;
    CreateField(fieldTemplate);
    // Mirrors and castles carry no effects: the mark is only a visual there.
    if (GetComponent<NewUnit>() == nullptr) {
        // Makes the next fixed step remove this component; the visual stays on the object.
        haveFieldEffect = false;
        return;
    }
    haveEffect = true;
    KeepEffect();
}

void Field::Initialize(platform::Ref<platform::GameObject> newTower, float newAttackRange,
                       const platform::Template& fieldTemplate) {
    haveFieldEffect = false;
    tower = newTower;
    attackRange = newAttackRange;
    CreateField(fieldTemplate);
}

void Field::CreateField(const platform::Template& fieldTemplate) {
    // Created as a child of this object, so the visual moves along with it.
    field = GetEngine().Instantiate(fieldTemplate, &transform());
    if (!field) return;
    platform::Transform& t = field->transform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(platform::Quaternion::identity());
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
}

void Field::KeepEffect() {
    // The map supplies the find and add functions for each effect kind; a kind without an entry
    // ends as a mark without effect.
    auto kind = effectsDictinary.find(towerEffect);
    if (kind == effectsDictinary.end()) {
        haveFieldEffect = false;
        return;
    }
    // An effect the unit already has is kept as it is; its time is renewed from the next step on.
    IEffect* kept = kind->second.find(gameObject());
    if (kept == nullptr) {
        kept = &kind->second.add(gameObject());
        kept->Initialize(kEffectDuration);
    }
    // IEffect is not a component type, so the cast goes across to the component side, where a Ref
    // can tell when the effect has been destroyed. Effect() casts back.
    effectScript = dynamic_cast<platform::Component*>(kept);
}

IEffect* Field::Effect() const { return dynamic_cast<IEffect*>(effectScript.Get()); }

void Field::FixedUpdate() {
    if (removed) return;
    if (!haveFieldEffect) {
        removed = true;
        GetEngine().Destroy(this);
        return;
    }
    // Without its tower the mark stops renewing, and the effect runs down its last 1.5 seconds at
    // most.
    if (!tower || tower->IsDestroyQueued()) return;
    // A unit exactly at the range limit still counts as inside.
    if (platform::Vector3::Distance(tower->transform().position(), transform().position()) > attackRange) {
        removed = true;
        if (field) GetEngine().Destroy(field.Get());
        GetEngine().Destroy(this);
        return;
    }
    if (IEffect* kept = Effect()) kept->UpdateDuration(kEffectDuration);
}

}  // namespace varnhold
