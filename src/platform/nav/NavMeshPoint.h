#pragma once
// A point on the navmesh in Detour's coordinates and the polygon it lies on.
#include <DetourNavMesh.h>

namespace varnhold::platform {

struct NavMeshPoint {
    dtPolyRef ref = 0;
    float pos[3] = {0, 0, 0};
};

}  // namespace varnhold::platform
