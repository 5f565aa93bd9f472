#pragma once
// Where a ray met a collider: the point, the surface normal there and the distance along the ray.
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

}  // namespace varnhold::platform
