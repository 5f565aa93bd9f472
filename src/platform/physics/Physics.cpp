/*
 * Asks each collider listed with the engine's Input and keeps the closest hit; without an Input
 * nothing is hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace varnhold::platform {

bool Physics::Raycast(const Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance) {
    Input* input = Input::Of(engine);
    if (!input) return false;
    bool found = false;
    for (Collider* collider : input->Colliders().Items()) {
        RaycastHit candidate;
        if (!collider->Raycast(ray, candidate, maxDistance)) continue;
        // Ties keep the earlier item: of hits at 5, 3 and 3, the second stays.
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
    }
    return found;
}

}  // namespace varnhold::platform
