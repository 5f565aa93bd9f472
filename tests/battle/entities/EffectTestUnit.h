#pragma once
// A bot unit with chosen stats and no template, standing where a test wants it, for effect tests.
#include <memory>

#include "account/catalogue/MobData.h"
#include "account/owned/PlayerMobData.h"
#include "battle/BattleController.h"
#include "battle/entities/NewUnit.h"
#include "platform/core/Engine.h"

namespace varnhold::testing {

struct EffectTestUnit {
    int hp = 100;
    int defence = 0;
    float speed = 3.0f;
    // Attacks per second; the unit keeps the period (1 / this).
    float attacksPerSecond = 1.0f;

    NewUnit& Make(platform::Engine& engine, BattleController& controller, platform::Vector3 position,
                  platform::Transform* parent = nullptr) const {
        auto mob = std::make_shared<MobData>();
        mob->unitMainSettings.name = "Test unit";
        PlayerMobData stats(mob, 1, 0);
        stats.HP = hp;
        stats.Defence = defence;
        stats.Speed = speed;
        stats.AttackSpeed = attacksPerSecond;
        platform::GameObject& object = engine.CreateGameObject("Unit", parent);
        object.transform().SetPosition(position);
        auto& unit = object.AddComponent<NewUnit>();
        unit.BotInitialize(stats, &controller);
        return unit;
    }
};

}  // namespace varnhold::testing
