#pragma once
// How the navmesh is voxelised and which agent it is carved for; lengths in world units.
namespace varnhold::platform {

struct NavMeshBuildSettings {
    float cellSize = 0.15f;    // ground resolution of the voxel grid
    float cellHeight = 0.1f;   // vertical resolution
    float agentRadius = 0.5f;  // walls and blocked boxes keep this clearance
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    int regionMinSize = 8;        // cells; smaller islands are dropped
    int regionMergeSize = 20;     // cells
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;  // cells
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cells of height
    // How far from the mesh a point may lie and still be snapped onto it.
    float snapHorizontal = 3.0f;
    float snapVertical = 2.0f;
    // Largest grid side in cells, so a mistaken cell size cannot exhaust memory.
    int maxGridSide = 4096;
};

}  // namespace varnhold::platform
