#pragma once
// Something that takes damage through its own defence, records each hit and dies at 0 HP, for weapon tests.
#include <cmath>
#include <vector>

#include "battle/IDamageSystem.h"
#include "platform/core/Behaviour.h"

namespace varnhold::testing {

struct DamageTargetStub : platform::Behaviour, IDamageSystem {
    int hp = 100;
    int defence = 0;
    bool dead = false;
    // Damage taken per hit, after defence.
    std::vector<int> taken;
    platform::EventHandler onObjectDestroy;

    bool death() const override { return dead; }
    void SetDeath(bool value) override { dead = value; }
    platform::EventHandler& OnObjectDestroy() override { return onObjectDestroy; }
    void GetDamage(int dmg) override {
        if (dead) return;
        const float after =
            static_cast<float>(dmg) - static_cast<float>(defence) * 0.01f * static_cast<float>(dmg);
        const int hitFor = static_cast<int>(std::floor(after));
        taken.push_back(hitFor);
        hp -= hitFor;
        if (hp <= 0) Death();
    }
    void Death() override {
        if (dead) return;
        dead = true;
        onObjectDestroy.Raise();
    }
};

}  // namespace varnhold::testing
