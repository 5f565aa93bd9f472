#pragma once
// Description of a unit template: body, navigation agent, HP bar, shell and animation timing.
#include <memory>
#include <string>
#include <vector>

#include "account/catalogue/ModelPart.h"
#include "account/catalogue/ShellModel.h"
#include "platform/math/Vector2.h"

namespace varnhold {

struct UnitModel {
    struct Agent {
        float radius = 0.0f;
        float height = 0.0f;
        // Upper limit of the agent's speed, whatever the unit's level asks for.
        float maxSpeed = 0.0f;
        float acceleration = 0.0f;
        // Degrees per second.
        float angularSpeed = 0.0f;
    };
    // The obstacle a fighting unit becomes for walking agents.
    struct Obstacle {
        float radius = 0.0f;
        float height = 0.0f;
    };
    struct HpBar {
        platform::Vector3 offset;
        platform::Vector2 size;
        platform::Color color;
        platform::Color enemyColor;
    };
    struct Animation {
        std::string attackClip;
        // Seconds after "Hit" turns true at which a ranged swing releases its shell.
        float shellReleaseDelay = 0.0f;
    };

    // Resource name under "Mob/MobPref/".
    std::string name;
    std::vector<ModelPart> parts;
    Agent agent;
    Obstacle obstacle;
    HpBar hpBar;
    // Colour of the unit's body when it fights for the other side.
    platform::Color enemyColor;
    platform::Vector3 spawnShellPosition;
    // Absent for pure melee units.
    std::shared_ptr<const ShellModel> shell;
    Animation animation;
};

}  // namespace varnhold
