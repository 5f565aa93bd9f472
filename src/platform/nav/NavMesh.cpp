/*
 * Takes ownership of the Detour mesh and releases it with Detour's own free function on
 * destruction.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>

namespace varnhold::platform {

NavMesh::NavMesh(dtNavMesh* mesh, NavMeshBuildSettings settings, int polygonCount)
    : mesh(mesh), buildSettings(settings), polygons(polygonCount) {}

NavMesh::~NavMesh() { dtFreeNavMesh(mesh); }

}  // namespace varnhold::platform
