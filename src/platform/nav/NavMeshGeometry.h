#pragma once
// The walkable field handed to the navmesh build: triangles plus boxes where nobody may walk (field
// coordinates).
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class NavMeshGeometry {
public:
    struct Triangle {
        Vector3 a, b, c;
    };
    struct Box {
        Vector3 min, max;
    };

    // An axis-aligned rectangle on the plane z = `z`, as two triangles.
    static NavMeshGeometry Rectangle(Vector2 min, Vector2 max, float z = 0.0f);

    // Either winding: the build turns every triangle to face up.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c) { triangles.push_back({a, b, c}); }
    // Its z range must contain the surface it blocks.
    void AddBlockedBox(Vector3 cornerA, Vector3 cornerB) { blocked.push_back({cornerA, cornerB}); }

    const std::vector<Triangle>& Triangles() const { return triangles; }
    const std::vector<Box>& BlockedBoxes() const { return blocked; }

private:
    std::vector<Triangle> triangles;
    std::vector<Box> blocked;
};

}  // namespace varnhold::platform
