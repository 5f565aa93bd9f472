#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationWorld.h"

namespace varnhold::platform {
namespace {

TEST(NavMeshBuilderTest, RectangleFieldSnapsPointsOntoItsPlane) {
    for (float z : {0.0f, 3.7f}) {
        Engine engine;
        NavigationWorld& world = NavigationWorld::Of(engine);
        ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({-10, -5}, {10, 5}, z)));
        ASSERT_TRUE(world.HasNavMesh());
        EXPECT_GT(world.navMesh()->polygonCount(), 0);
        Vector3 onMesh;
        ASSERT_TRUE(world.SamplePosition({2.5f, -1.5f, z - 1.0f}, onMesh));  // one unit above the field
        EXPECT_NEAR(onMesh.x, 2.5f, 1e-4f);
        EXPECT_NEAR(onMesh.y, -1.5f, 1e-4f);
        EXPECT_NEAR(onMesh.z, z, 0.01f);  // the surface sits on the field, not a voxel above it
        // Off the edge: snapped back inside by the agent's clearance (0.5, rounded up to whole cells).
        ASSERT_TRUE(world.SamplePosition({11, 0, z}, onMesh));
        EXPECT_LE(onMesh.x, 10 - 0.5f + 0.01f);
        EXPECT_GE(onMesh.x, 10 - 0.5f - 2 * 0.15f - 0.01f);
        EXPECT_FALSE(world.SamplePosition({40, 0, z}, onMesh));  // beyond the snap extents
    }
}

TEST(NavMeshBuilderTest, BlockedBoxIsCarvedWithClearanceAndEitherWindingWalks) {
    Engine engine;
    NavigationWorld& world = NavigationWorld::Of(engine);
    NavMeshGeometry field;
    // The square as two triangles of opposite windings.
    field.AddTriangle({-10, -5, 0}, {10, -5, 0}, {10, 5, 0});
    field.AddTriangle({-10, -5, 0}, {-10, 5, 0}, {10, 5, 0});
    field.AddBlockedBox({-1, -1, -2}, {1, 1, 1});
    ASSERT_TRUE(world.Build(field));
    Vector3 onMesh;
    ASSERT_TRUE(world.SamplePosition({0.2f, 0, 0}, onMesh));  // inside the box: pushed to its far edge
    EXPECT_GE(std::fabs(onMesh.x), 1 + 0.5f - 0.2f);
    ASSERT_TRUE(world.SamplePosition({-8, 4, 0}, onMesh));  // both triangles are walkable
    ASSERT_TRUE(world.SamplePosition({8, -4, 0}, onMesh));
    EXPECT_NEAR(onMesh.x, 8, 1e-4f);
}

TEST(NavMeshBuilderTest, BadFieldsFailWithAClearError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshGeometry nanField = NavMeshGeometry::Rectangle({0, 0}, {5, 5});
    nanField.AddTriangle({0, 0, 0}, {nan, 1, 0}, {1, 1, 0});
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavMeshBuildSettings fineCell;
    fineCell.cellSize = 1e-4f;
    NavMeshGeometry wall;  // vertical: nothing to walk on
    wall.AddTriangle({0, 0, 0}, {5, 0, 0}, {5, 0, -3});
    const struct {
        NavMeshGeometry geometry;
        NavMeshBuildSettings settings;
        const char* reason;
    } cases[] = {
        {NavMeshGeometry{}, {}, "no triangles"},
        {nanField, {}, "not a finite number"},
        {NavMeshGeometry::Rectangle({0, 0}, {5, 5}), zeroCell, "must be positive"},
        {NavMeshGeometry::Rectangle({0, 0}, {5, 5}), fineCell, "cells"},
        {NavMeshGeometry::Rectangle({0, 0}, {0.8f, 0.8f}), {}, "no walkable area"},
        {wall, {}, "no walkable area"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(NavMeshBuilder::Build(c.geometry, c.settings, error), nullptr) << c.reason;
        EXPECT_NE(error.find("Navmesh build failed: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Through the world: the error is logged and an earlier mesh is not kept.
    Engine engine;
    NavigationWorld& world = NavigationWorld::Of(engine);
    ASSERT_TRUE(world.Build(NavMeshGeometry::Rectangle({0, 0}, {5, 5})));
    EXPECT_FALSE(world.Build(NavMeshGeometry{}));
    EXPECT_FALSE(world.HasNavMesh());
    EXPECT_TRUE(engine.Log().Contains("Navmesh build failed: the field has no triangles"));
}

}  // namespace
}  // namespace varnhold::platform
