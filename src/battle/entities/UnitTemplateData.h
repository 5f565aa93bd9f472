#pragma once
// Template data of every unit object: its HP bar, projectile, enemy look and shell release point.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace varnhold {

class MobHpBar;

class UnitTemplateData : public platform::Behaviour {
public:
    platform::Ref<MobHpBar> hpBar;
    // The projectile of a ranged unit; null for pure melee units.
    const platform::Template* shell = nullptr;
    // The renderers that take the enemy material.
    std::vector<platform::Ref<platform::MeshRenderer>> mesh;
    platform::Material enemyMaterial;
    // Where projectiles leave the unit.
    platform::Ref<platform::Transform> spawnShellPosition;
};

}  // namespace varnhold
