#pragma once
// A component that makes its object a standing circle which walking agents steer around and never enter.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

// Kept in the crowd as an agent that the crowd never moves: walkers see it in their avoidance and their
// collision pass, and the world pushes out any walker that still ends a step inside it. It follows its
// object. While an enabled agent sits on the same object the obstacle stands aside, so an agent never avoids
// itself.
class NavMeshObstacle : public Behaviour {
public:
    float radius = 0.5f;
    float height = 2.0f;

    bool inCrowd() const { return crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    int crowdIndex = -1;
    Vector3 synced;  // the object's position when the obstacle was last moved to it
};

}  // namespace varnhold::platform
