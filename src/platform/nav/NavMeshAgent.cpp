#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform {

bool NavMeshAgent::SetDestination(Vector3 goal) {
    NavigationWorld* world = NavigationWorld::Find(GetEngine());
    return world && world->SetDestination(*this, goal);
}

Vector3 NavMeshAgent::velocity() const {
    const NavigationWorld* world = NavigationWorld::Find(GetEngine());
    return world ? world->Velocity(*this) : Vector3::zero();
}

float NavMeshAgent::remainingDistance() const {
    const NavigationWorld* world = NavigationWorld::Find(GetEngine());
    return world ? world->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationWorld* world = NavigationWorld::Find(GetEngine());
    return world && world->Warp(*this, position);
}

bool NavMeshAgent::CalculatePath(Vector3 targetPosition, NavMeshPath& path) const {
    path.ClearCorners();
    const NavigationWorld* world = NavigationWorld::Find(GetEngine());
    if (!world || !isOnNavMesh()) return false;
    return world->CalculatePath(transform().position(), targetPosition, path);
}

void NavMeshAgent::OnEnable() { NavigationWorld::Of(GetEngine()).Register(*this); }

void NavMeshAgent::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Find(GetEngine())) world->Unregister(*this);
}

}  // namespace varnhold::platform
