#pragma once
// Ray queries against the enabled colliders on active objects of one engine.
#include <limits>

#include "platform/physics/RaycastHit.h"
#include "platform/render/Ray.h"

namespace varnhold::platform {

class Engine;

class Physics {
public:
    // The nearest hit; on equal distances the collider enabled first wins.
    static bool Raycast(const Engine& engine, const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace varnhold::platform
