/*
 * Builds a flat rectangular field by cutting it along one diagonal, so its two triangles share
 * that edge and leave no gap.
 */
#include "platform/nav/NavMeshGeometry.h"

namespace varnhold::platform {

NavMeshGeometry NavMeshGeometry::Rectangle(Vector2 min, Vector2 max, float z) {
    NavMeshGeometry geometry;
    const Vector3 a{min.x, min.y, z};
    const Vector3 b{max.x, min.y, z};
    const Vector3 c{max.x, max.y, z};
    const Vector3 d{min.x, max.y, z};
    geometry.AddTriangle(a, b, c);
    geometry.AddTriangle(a, c, d);
    return geometry;
}

}  // namespace varnhold::platform
