#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace varnhold::platform {

namespace {
float& AxisOf(Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float Axis(Vector3 v, int i) { return AxisOf(v, i); }

struct SlabResult {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;  // -1: entered through the low face, +1: the high face
};

// Slab test in the box's local space; the ray parameter is shared with world space, the map being affine.
bool ClipToBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi, SlabResult& r) {
    for (int i = 0; i < 3; ++i) {
        float o = Axis(origin, i), d = Axis(dir, i);
        if (std::fabs(d) < 1e-12f) {
            if (o < Axis(lo, i) || o > Axis(hi, i)) return false;
            continue;
        }
        float t1 = (Axis(lo, i) - o) / d, t2 = (Axis(hi, i) - o) / d;
        float side = -1;
        if (t1 > t2) std::swap(t1, t2), side = 1;
        if (t1 > r.enter) r.enter = t1, r.axis = i, r.side = side;
        if (t2 < r.exit) r.exit = t2;
        if (r.enter > r.exit) return false;
    }
    return r.axis >= 0 && r.enter >= 0;
}
}  // namespace

std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray) const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return std::nullopt;
    Vector3 localOrigin = t.InverseTransformPoint(ray.origin);
    Vector3 localDir = t.InverseTransformPoint(ray.origin + ray.direction) - localOrigin;
    Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    SlabResult slab;
    if (!ClipToBox(localOrigin, localDir, center - half, center + half, slab)) return std::nullopt;
    // A face normal goes to world space by the inverse scale, then the rotation.
    Vector3 localNormal;
    AxisOf(localNormal, slab.axis) = slab.side / Axis(scale, slab.axis);
    RaycastHit hit;
    hit.distance = slab.enter;
    hit.point = ray.GetPoint(slab.enter);
    hit.normal = (t.rotation() * localNormal).normalized();
    return hit;
}

}  // namespace varnhold::platform
