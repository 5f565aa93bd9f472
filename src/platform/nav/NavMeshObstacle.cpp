/*
 * Registers the obstacle on enable, creating the world if needed; disabling goes through Find,
 * which never creates one.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform {

void NavMeshObstacle::OnEnable() { NavigationWorld::Of(GetEngine()).Register(*this); }

void NavMeshObstacle::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Find(GetEngine())) world->Unregister(*this);
}

}  // namespace varnhold::platform
