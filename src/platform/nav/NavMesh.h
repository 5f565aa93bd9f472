#pragma once
// A built navigation mesh (one Detour tile) and the settings it was built with.
#include <memory>

#include "platform/nav/NavMeshBuildSettings.h"

class dtNavMesh;

namespace varnhold::platform {

class NavMesh {
public:
    NavMesh(dtNavMesh* mesh, NavMeshBuildSettings settings, int polygonCount);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& detour() const { return *mesh; }
    const NavMeshBuildSettings& settings() const { return buildSettings; }
    int polygonCount() const { return polygons; }

private:
    dtNavMesh* mesh;
    NavMeshBuildSettings buildSettings;
    int polygons;
};

}  // namespace varnhold::platform
