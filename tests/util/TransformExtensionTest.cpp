/*
 * Checks the helpers that change one coordinate of a transform's position, local position or
 * scale, and their counterparts for plain vectors. The transform tests use a child under a shifted
 * parent, so world and local x differ and a helper working in the wrong space would fail. Each
 * call builds on the state left by the one before it, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "util/TransformExtension.h"
#include "util/VectorExtension.h"

using namespace varnhold::platform;
namespace tx = varnhold::TransformExtension;
namespace vx = varnhold::VectorExtension;

namespace {

// Compares with a tolerance because converting between world and local space can leave small
// rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct TransformExtensionTest : ::testing::Test {
    Engine engine;
    Transform& parent = engine.CreateGameObject("parent").transform();
    Transform& child = engine.CreateGameObject("child", &parent).transform();

    TransformExtensionTest() {
        // Only x is shifted: the child starts at world {11, 2, 3}, and its y and z read the same
        // in both spaces.
        parent.SetPosition({10, 0, 0});
        child.SetLocalPosition({1, 2, 3});
    }
};

}  // namespace

TEST_F(TransformExtensionTest, WorldSettersWorkInWorldSpaceUnderAParent) {
    tx::SetPositionX(child, 5);
    ExpectNear(child.position(), {5, 2, 3});
    // World x 5 under a parent at 10 is stored as local 5 - 10 = -5.
    ExpectNear(child.localPosition(), {-5, 2, 3});
    tx::SetPositionY(child, -1);
    tx::SetPositionZ(child, 4);
    ExpectNear(child.position(), {5, -1, 4});
    tx::AddPositionX(child, 1);
    tx::AddPositionY(child, 1);
    tx::AddPositionZ(child, 1);
    ExpectNear(child.position(), {6, 0, 5});
}

TEST_F(TransformExtensionTest, LocalAndScaleSettersKeepTheOtherCoordinates) {
    tx::SetLocalPositionX(child, 7);
    tx::SetLocalPositionY(child, 8);
    tx::AddLocalPositionZ(child, 0.5f);
    ExpectNear(child.localPosition(), {7, 8, 3.5f});
    ExpectNear(child.position(), {17, 8, 3.5f});
    tx::SetLocalPositionZ(child, -2);
    tx::AddLocalPositionX(child, -7);
    tx::AddLocalPositionY(child, 2);
    ExpectNear(child.localPosition(), {0, 10, -2});

    tx::SetScaleX(child, 2);
    tx::SetScaleY(child, 3);
    tx::SetScaleZ(child, 4);
    ExpectNear(child.localScale(), {2, 3, 4});
}

// The input is const and each result starts again from {1, 2, 3}, so changes do not build up
// between calls.
TEST(VectorExtension, SetAndAddChangeOneCoordinateOfACopy) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(vx::SetX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(vx::SetY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(vx::SetZ(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(vx::AddX(v, 0.5f), (Vector3{1.5f, 2, 3}));
    EXPECT_EQ(vx::AddY(v, -2), (Vector3{1, 0, 3}));
    EXPECT_EQ(vx::AddZ(v, 1), (Vector3{1, 2, 4}));
}
