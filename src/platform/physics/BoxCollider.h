#pragma once
// A box around `center` with edge lengths `size`, in the object's local space (so posed and scaled with it).
#include "platform/physics/Collider.h"

namespace varnhold::platform {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

protected:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
};

}  // namespace varnhold::platform
