#pragma once
// Spawns a shell's networked hit visual, so both peers see where a shot landed.
#include <string>

#include "platform/core/Behaviour.h"

namespace varnhold {

class ShellData : public platform::Behaviour {
public:
    static constexpr const char* kHitParticleFolder = "Shell/Shell Hit Particle/";

    // Name of the hit-visual template, found under kHitParticleFolder.
    std::string damageParticle;

    // Creates the hit visual through the room service at the shell, turned -90 degrees about x.
    void Hit();
};

}  // namespace varnhold
