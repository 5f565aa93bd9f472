#pragma once
// A computed path: the corner points from start to end and whether it reaches the asked-for point.
#include <vector>

#include "platform/math/Vector3.h"

namespace varnhold::platform {

enum class NavMeshPathStatus {
    PathComplete,  // ends at the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path: start or target is off the mesh
};

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace varnhold::platform
