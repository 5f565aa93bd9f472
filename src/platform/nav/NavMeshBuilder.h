#pragma once
// Builds a navmesh with Recast from the walkable field's triangles and blocked boxes.
#include <memory>
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshGeometry.h"

namespace varnhold::platform {

class NavMeshBuilder {
public:
    // Null with `error` set to a sentence saying which stage failed and why.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildSettings& settings, std::string& error);
};

}  // namespace varnhold::platform
