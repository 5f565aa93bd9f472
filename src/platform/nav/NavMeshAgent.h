#pragma once
// A component that walks its object over the navmesh as a member of the engine's crowd.
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"

namespace varnhold::platform {

class NavigationWorld;

// In the crowd only while enabled: enabling places it at the object's position snapped to the mesh (or logs
// and leaves it idle when the mesh is out of reach), disabling takes it out and leaves the object where it
// is. After every fixed step the object's position follows the agent and its rotation turns, about the
// field's up axis (-z), towards where the agent means to go. Moving the object by hand moves the agent too.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;           // the most it moves per second
    float acceleration = 8.0f;    // per second squared, also braking
    float angularSpeed = 120.0f;  // degrees per second
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // stops once the path left is this short (0.05 at least)
    bool isStopped = false;         // brakes to a halt, keeping the path

    // False, keeping the old destination, when the agent is not on the mesh or the point is out of reach.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return target; }
    Vector3 velocity() const;
    // Along the path; 0 with no destination, infinity while the agent is off the mesh.
    float remainingDistance() const;
    bool isOnNavMesh() const { return crowdIndex >= 0; }
    bool hasPath() const { return isOnNavMesh() && hasDestination; }
    // Moves the agent (and object) to the point snapped to the mesh and drops its path.
    bool Warp(Vector3 position);
    // From the agent's position; false, with an invalid path, when there is none.
    bool CalculatePath(Vector3 targetPosition, NavMeshPath& path) const;
    // Whether CalculatePath would find a path, without laying it out.
    bool HasPathTo(Vector3 targetPosition) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    // Its engine's world while registered there: spares a lookup on every call.
    NavigationWorld* world = nullptr;
    NavigationWorld* World() const;
    int crowdIndex = -1;
    Vector3 synced;           // the object's position when the world last placed or moved it
    bool syncedOnce = false;  // whether `synced` holds anything yet
    bool hasDestination = false;
    bool settled = false;  // within reach of its stopping distance: neighbours no longer push it
    Vector3 target;
};

}  // namespace varnhold::platform
