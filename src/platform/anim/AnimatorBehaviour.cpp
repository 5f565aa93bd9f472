/*
 * Passes on the current engine's frame delta once per update pass.
 */
#include "platform/anim/AnimatorBehaviour.h"

#include "platform/core/Engine.h"

namespace varnhold::platform {

void AnimatorBehaviour::Update() { anim.Update(GetEngine().time().deltaTime()); }

}  // namespace varnhold::platform
