#pragma once
// A sphere around `center` (local space); its radius grows with the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace varnhold::platform {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

protected:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
};

}  // namespace varnhold::platform
