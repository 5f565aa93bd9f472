/*
 * Checks a ray before and after the shape's own Intersect, and keeps the collider listed with its
 * engine's Input between OnEnable and OnDisable.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace varnhold::platform {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled() || ray.direction.sqrMagnitude() == 0) return false;
    // Distances are measured in world units whatever length the caller's direction has.
    std::optional<RaycastHit> found = Intersect(Ray(ray.origin, ray.direction));
    if (!found || found->distance > maxDistance) return false;
    hit = *found;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

void Collider::OnEnable() {
    Input* input = Input::Of(GetEngine());
    if (!input) return;
    // Zero means no number drawn yet; a collider enabled again reuses its first number, so it
    // keeps its rank among equally distant hits.
    if (order == 0) order = input->NextOrder();
    input->Colliders().Add(this, order);
}

void Collider::OnDisable() {
    if (Input* input = Input::Of(GetEngine())) input->Colliders().Remove(this);
}

}  // namespace varnhold::platform
