#pragma once
// Shared part of shells and field marks: what to hit, how hard, and which effect to leave behind.
#include <cstdint>
#include <functional>
#include <map>

#include "account/catalogue/EconomyEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace varnhold {

class IEffect;

class Weapon : public platform::Behaviour {
public:
    // How to find and how to add the component class of one effect kind on an object.
    struct EffectClass {
        std::function<IEffect*(platform::GameObject&)> find;
        std::function<IEffect&(platform::GameObject&)> add;
        // How long a shell's hit makes it last.
        float shellDuration = 0.0f;
    };

    Weapon();

    // Splash: everything within `radius` of the arrival point takes the damage.
    bool massDmg = false;
    float radius = 0.0f;
    platform::Ref<platform::GameObject> target;
    bool haveEffect = false;
    TowerEffect effect = TowerEffect::Poison;
    int32_t dmg = 0;
    std::map<TowerEffect, EffectClass> effectsDictinary;

    // The target's (or the given object's) IDamageSystem takes `dmg`; nothing when it has none.
    void MakeDamage();
    void MakeDamage(platform::GameObject& victim);
    // Puts the effect on a unit, or lengthens the one it has (then returns null).
    IEffect* CreateEffectWeapon(TowerEffect towerEffect, const platform::Ref<platform::GameObject>& victim);
};

}  // namespace varnhold
