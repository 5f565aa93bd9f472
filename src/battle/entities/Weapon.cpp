/*
 * Deals a weapon's damage and puts lasting effects on units. The constructor fills a table that
 * maps an effect kind to functions for finding and adding its component, plus a duration.
 * CreateEffectWeapon uses that table, so a further kind needs only another entry there.
 */
#include "battle/entities/Weapon.h"

#include "battle/IDamageSystem.h"
#include "battle/entities/Deceleration.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/Poison.h"

namespace varnhold {

namespace {

// Hides the component type behind IEffect, so one table can hold different effects.
template <class Effect>
Weapon::EffectClass ClassOf(float shellDuration) {
    return {[](platform::GameObject& object) -> IEffect* { return object.GetComponent<Effect>(); },
            [](platform::GameObject& object) -> IEffect& { return object.AddComponent<Effect>(); },
            shellDuration};
}

}  // namespace

Weapon::Weapon() {
    effectsDictinary.emplace(TowerEffect::Poison, ClassOf<Poison>(Poison::kShellDuration));
    effectsDictinary.emplace(TowerEffect::Deceleration, ClassOf<Deceleration>(Deceleration::kShellDuration));
}

void Weapon::MakeDamage() {
    if (!target || target->IsDestroyQueued()) return;
    MakeDamage(*target);
}

void Weapon::MakeDamage(platform::GameObject& victim) {
    // A victim without a damage system is left alone.
    if (auto* damage = victim.GetComponent<IDamageSystem>()) damage->GetDamage(dmg);
}

IEffect* Weapon::CreateEffectWeapon(TowerEffect towerEffect,
                                    const platform::Ref<platform::GameObject>& victim) {
    // Mirrors and castles carry no effects.
    if (!victim || victim->IsDestroyQueued() || victim->GetComponent<NewUnit>() == nullptr) return nullptr;
    auto kind = effectsDictinary.find(towerEffect);
    if (kind == effectsDictinary.end()) return nullptr;
    // One effect of a kind per unit: a new hit only lengthens it.
    if (IEffect* existing = kind->second.find(*victim)) {
        existing->UpdateDuration(kind->second.shellDuration);
        // Null here means nothing new was added, not that the hit had no effect; only a newly
        // added effect is returned.
        return nullptr;
    }
    IEffect& added = kind->second.add(*victim);
    added.Initialize(kind->second.shellDuration);
    return &added;
}

}  // namespace varnhold
