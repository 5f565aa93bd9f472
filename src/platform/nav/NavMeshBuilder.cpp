/*
 * Turns the field's triangles and blocked boxes into a single-tile Detour mesh through Recast's
 * voxel pipeline. Build checks the input, gathers the triangles in a Soup, derives an rcConfig,
 * then runs Voxelise, Partition and MakeDetourMesh in that order, each working on what the one
 * before left in Stages. The error string steers it: empty means go on, and the first sentence put
 * in it skips the remaining stages.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/NavCoordinates.h"

namespace varnhold::platform {
namespace {

// The free function is a template argument, so the deleter holds no state and each Recast object
// gets its matching release call.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Triangles in Detour space, each wound so that its normal points up.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

// Results of the stages, alive until Build returns because later stages read earlier ones. An
// allocation may yield null; Voxelise tests all five before using them.
struct Stages {
    Heightfield solid{rcAllocHeightfield()};
    CompactHeightfield compact{rcAllocCompactHeightfield()};
    ContourSet contours{rcAllocContourSet()};
    PolyMesh polys{rcAllocPolyMesh()};
    PolyMeshDetail detail{rcAllocPolyMeshDetail()};
};

// Recast's slope test needs a normal that points up, so a triangle facing down has b and c
// swapped. With a (0,0,0), b (1,0,0) and c (0,0,1) in Detour axes, normalUp is 0*0 - 1*1 = -1 and
// the order stored is a, c, b. Zero, from a vertical or degenerate triangle, keeps the order
// given.
void AddUpFacing(Soup& soup, const NavMeshGeometry::Triangle& t) {
    float a[3], b[3], c[3];
    NavCoordinates::ToDetour(t.a, a);
    NavCoordinates::ToDetour(t.b, b);
    NavCoordinates::ToDetour(t.c, c);
    // Up component of (b - a) x (c - a), as Recast computes the normal.
    const float normalUp = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
    const int base = soup.vertexCount();
    for (const float* v : {a, normalUp < 0 ? c : b, normalUp < 0 ? b : c})
        soup.verts.insert(soup.verts.end(), v, v + 3);
    soup.tris.insert(soup.tris.end(), {base, base + 1, base + 2});
}

bool AllFinite(const NavMeshGeometry& geometry) {
    for (const auto& t : geometry.Triangles())
        if (!NavCoordinates::IsFinite(t.a) || !NavCoordinates::IsFinite(t.b) ||
            !NavCoordinates::IsFinite(t.c))
            return false;
    for (const auto& box : geometry.BlockedBoxes())
        if (!NavCoordinates::IsFinite(box.min) || !NavCoordinates::IsFinite(box.max)) return false;
    return true;
}

bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Returns the first problem found, or an empty string. MakeConfig divides by the cell sizes and
// turns extents into int cell counts, so a zero cell size or a NaN coordinate must be turned away
// first.
std::string CheckInput(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    if (geometry.Triangles().empty()) return "the field has no triangles";
    if (!AllFinite(geometry)) return "the field has a coordinate that is not a finite number";
    if (!Positive(s.cellSize) || !Positive(s.cellHeight)) return "cell size and cell height must be positive";
    if (!Positive(s.agentHeight) || !std::isfinite(s.agentRadius) || s.agentRadius < 0 ||
        !std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0)
        return "agent radius, height and climb must be finite, the height positive";
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) return "vertsPerPoly must be 3 to 6";
    return {};
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const Soup& soup) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than asked. By default a radius of 0.5 over 0.15 cells is 3.33, hence 4 cells or
    // 0.6 units of clearance.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side length but Recast wants an area: 8 becomes 64 cells, 20 becomes
    // 400.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // Zero turns off Recast's extra height sampling.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcCalcBounds(soup.verts.data(), soup.vertexCount(), cfg.bmin, cfg.bmax);
    // Voxel tops round heights up; starting the grid just under a cell below keeps a flat field's surface
    // within a hair of its true height instead of up to a cell above it.
    cfg.bmin[1] -= cfg.ch * 0.999f;
    // Counts round to the nearest cell: 10 units at 0.15 a cell give 67, and an extent under half
    // a cell gives 0.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A field with no depth along one axis still needs one row of cells.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);
    return cfg;
}

std::string Voxelise(rcContext& ctx, const rcConfig& cfg, const Soup& soup, Stages& st) {
    if (!st.solid || !st.compact || !st.contours || !st.polys || !st.detail) return "out of memory";
    if (!rcCreateHeightfield(&ctx, *st.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "could not create the voxel grid";
    // Everything starts unwalkable and the marking raises just the triangles within the slope
    // limit. Steep ones are still rasterised, so they stand in the grid as solid voxels.
    std::vector<unsigned char> areas(soup.triangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), soup.vertexCount(),
                            soup.tris.data(), soup.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), soup.vertexCount(), soup.tris.data(), areas.data(),
                              soup.triangleCount(), *st.solid, cfg.walkableClimb))
        return "could not rasterise the field's triangles";
    // This filter goes first because it can make spans walkable again, such as a kerb within climb
    // height, and would otherwise undo the ledge filter's work. The last one drops spans with too
    // little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid, *st.compact))
        return "could not compact the voxel grid";
    return {};
}

std::string Partition(rcContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry, Stages& st) {
    // Blocked boxes go before erosion so that agents keep their radius from them as from walls.
    for (const auto& box : geometry.BlockedBoxes()) {
        float bmin[3], bmax[3];
        NavCoordinates::ToDetourBox(box.min, box.max, bmin, bmax);
        // Clears the spans whose floor lies within the box's height range; a box that misses the
        // surface in height blocks nothing.
        rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *st.compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.compact))
        return "could not erode the walkable area";
    // The regions grow from this distance field, so it must come after the last change to the
    // walkable areas.
    if (!rcBuildDistanceField(&ctx, *st.compact)) return "could not build the distance field";
    if (!rcBuildRegions(&ctx, *st.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "could not build regions";
    if (!rcBuildContours(&ctx, *st.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *st.contours))
        return "could not trace contours";
    if (!rcBuildPolyMesh(&ctx, *st.contours, cfg.maxVertsPerPoly, *st.polys))
        return "could not build polygons";
    // Tested here because dtCreateNavMeshData also refuses an empty mesh, and MakeDetourMesh would
    // then report too many vertices.
    if (st.polys->npolys == 0) return "no walkable area is left once the agent's clearance is taken off";
    if (!rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *st.detail))
        return "could not build the detail mesh";
    return {};
}

dtNavMesh* MakeDetourMesh(const NavMeshBuildSettings& s, const rcConfig& cfg, Stages& st,
                          std::string& error) {
    rcPolyMesh& pm = *st.polys;
    std::vector<unsigned short> flags(pm.npolys, 0);
    // A default dtQueryFilter, such as NavigationWorld makes, accepts a polygon only if it has a
    // flag bit set, so 0 hides it from queries.
    for (int i = 0; i < pm.npolys; ++i) flags[i] = pm.areas[i] == RC_NULL_AREA ? 0 : 1;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = flags.data();
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = st.detail->meshes;
    params.detailVerts = st.detail->verts;
    params.detailVertsCount = st.detail->nverts;
    params.detailTris = st.detail->tris;
    params.detailTriCount = st.detail->ntris;
    // World units here, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs copies of the arrays into one block, so flags and the stages may go afterwards. Vertex
    // indices are 16 bits wide, which keeps a tile below 65535 vertices.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the polygons do not fit one Detour tile (too many vertices)";
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init makes the mesh the owner of data, so the success
    // path must not free it.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFreeNavMesh(mesh);  // a failed init leaves the data ours
        dtFree(data);
        error = "Detour could not load the built tile";
        return nullptr;
    }
    return mesh;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings, std::string& error) {
    error = CheckInput(geometry, settings);
    Soup soup;
    if (error.empty()) {
        for (const auto& t : geometry.Triangles()) AddUpFacing(soup, t);
    }
    rcConfig cfg{};
    if (error.empty()) {
        cfg = MakeConfig(settings, soup);
        // Must precede Voxelise, which allocates width times height columns: 4096 a side is
        // already over 16 million.
        if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > settings.maxGridSide ||
            cfg.height > settings.maxGridSide)
            error = "the field is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells; the cell size does not suit it";
    }
    rcContext ctx(false);
    Stages stages;
    if (error.empty()) error = Voxelise(ctx, cfg, soup, stages);
    if (error.empty()) error = Partition(ctx, cfg, geometry, stages);
    dtNavMesh* mesh = error.empty() ? MakeDetourMesh(settings, cfg, stages, error) : nullptr;
    if (!mesh) {
        error = "Navmesh build failed: " + error;
        return nullptr;
    }
    return std::make_unique<NavMesh>(mesh, settings, stages.polys->npolys);
}

}  // namespace varnhold::platform
