#pragma once
// Description of a projectile template: flight, splash and the visuals of flight and hit.
#include <string>
#include <vector>

#include "account/catalogue/ModelPart.h"

namespace varnhold {

struct ShellModel {
    // The networked hit visual, found by its name under "Shell/Shell Hit Particle/".
    struct HitParticle {
        std::string name;
        // Seconds the visual stays before it removes itself.
        float timePlay = 0.0f;
        std::vector<ModelPart> parts;
    };

    std::string name;
    // Flight progress per second: a flight lasts 1 / speed seconds.
    float speed = 1.0f;
    bool massDmg = false;
    float radius = 0.0f;
    ModelPart bullet;
    ModelPart particle;
    HitParticle damageParticle;
};

}  // namespace varnhold
