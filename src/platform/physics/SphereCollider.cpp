/*
 * Intersects a ray with a sphere in world space from the ray's closest approach to the centre,
 * which needs a unit-length direction.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace varnhold::platform {

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray) const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // The largest axis scale counts, so the shape stays round: radius 0.5 under scale (1, -4, 2)
    // gives 2.
    float worldRadius =
        std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (worldRadius == 0) return std::nullopt;
    Vector3 worldCenter = t.TransformPoint(center);
    Vector3 toCenter = worldCenter - ray.origin;
    float along = Vector3::Dot(toCenter, ray.direction);
    float offAxisSq = toCenter.sqrMagnitude() - along * along;
    float radiusSq = worldRadius * worldRadius;
    if (offAxisSq > radiusSq) return std::nullopt;
    // Steps back half the chord: along 5, radius 2 and offAxisSq 0 give 3.
    float enter = along - std::sqrt(radiusSq - offAxisSq);
    if (enter < 0) return std::nullopt;  // behind the origin, or the origin is inside
    RaycastHit hit;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = (hit.point - worldCenter).normalized();
    return hit;
}

}  // namespace varnhold::platform
