/*
 * Spawns the named hit visual through the room where the shell stands; an empty name means no
 * visual.
 */
#include "battle/entities/ShellData.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace varnhold {

void ShellData::Hit() {
    if (damageParticle.empty()) return;
    GetEngine().Room().Instantiate(kHitParticleFolder + damageParticle, transform().position(),
                                   platform::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
}

}  // namespace varnhold
