/*
 * Hands the agent's calls to its engine's navigation world, which owns the crowd and does the path
 * work; without a world they fail or return a fixed value.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform {

// The cached pointer is null while unregistered; the lookup then used never creates a world.
NavigationWorld* NavMeshAgent::World() const { return world ? world : NavigationWorld::Find(GetEngine()); }

bool NavMeshAgent::SetDestination(Vector3 goal) {
    NavigationWorld* found = World();
    return found && found->SetDestination(*this, goal);
}

Vector3 NavMeshAgent::velocity() const {
    const NavigationWorld* found = World();
    return found ? found->Velocity(*this) : Vector3::zero();
}

float NavMeshAgent::remainingDistance() const {
    const NavigationWorld* found = World();
    return found ? found->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationWorld* found = World();
    return found && found->Warp(*this, position);
}

bool NavMeshAgent::CalculatePath(Vector3 targetPosition, NavMeshPath& path) const {
    // Cleared before the early return, so a failed call leaves no corners from an earlier one.
    path.ClearCorners();
    const NavigationWorld* found = World();
    if (!found || !isOnNavMesh()) return false;
    return found->CalculatePath(transform().position(), targetPosition, path);
}

bool NavMeshAgent::HasPathTo(Vector3 targetPosition) const {
    const NavigationWorld* found = World();
    return found && isOnNavMesh() && found->HasPath(*this, targetPosition);
}

// Of creates the world on first use; an agent enabled before a mesh exists is only listed, and
// Build places it.
void NavMeshAgent::OnEnable() { NavigationWorld::Of(GetEngine()).Register(*this); }

void NavMeshAgent::OnDisable() {
    // Find rather than Of, so disabling never creates a world.
    if (NavigationWorld* world = NavigationWorld::Find(GetEngine())) world->Unregister(*this);
}

}  // namespace varnhold::platform
