/*
 * Casts rays through a small scene and checks what Physics::Raycast reports: the collider hit, the
 * distance, the point and the face normal. The fixture holds one engine per test; Box fills it
 * with box colliders and Cast queries that same engine, so a hit depends on all the objects the
 * test has created so far. Expected numbers come from plain geometry, such as a unit box at z 5
 * being entered at z 4.5. Later tests change the transform or the enabled state and cast again
 * without rebuilding the scene, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "platform/input/EngineWithInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace varnhold::platform {
namespace {

using testing::EngineWithInput;

class PhysicsTest : public ::testing::Test {
protected:
    // The size is in the object's own space, before any scale, so a box under a scaled parent ends
    // up larger or smaller in the world than the value passed here.
    BoxCollider& Box(Vector3 position, Vector3 size = Vector3::one(), Transform* parent = nullptr) {
        GameObject& object = world.engine.CreateGameObject("Box", parent);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    bool Cast(Ray ray, RaycastHit& hit, float maxDistance = 1000) {
        return Physics::Raycast(world.engine, ray, hit, maxDistance);
    }
    EngineWithInput world;
};

TEST_F(PhysicsTest, RayHitsTheNearerColliderWhateverTheOrder) {
    BoxCollider& far = Box({0, 0, 10});
    BoxCollider& near = Box({0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), &near);
    // The box is centred at z 5 and is 1 deep, so its near face is at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // From the other side the far box is the nearer one.
    ASSERT_TRUE(Cast(Ray({0, 0, 20}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider.Get(), &far);
    EXPECT_FALSE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));  // beyond reach
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider& near = Box({0, 0, 5});
    BoxCollider& far = Box({0, 0, 10});
    RaycastHit hit;
    near.SetEnabled(false);
    EXPECT_FALSE(near.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));  // asked directly, too
    ASSERT_TRUE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), &far);
    far.gameObject().SetActive(false);
    EXPECT_FALSE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    near.SetEnabled(true);
    ASSERT_TRUE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), &near);
}

TEST_F(PhysicsTest, BoxFollowsPositionRotationAndLossyScale) {
    GameObject& parent = world.engine.CreateGameObject("Parent");
    parent.transform().SetLocalScale({2, 1, 1});
    BoxCollider& box = Box({0, 0, 0}, {1, 1, 1}, &parent.transform());
    box.center = {0, 0.5f, 0};  // the box spans y 0..1
    struct Case {
        Vector3 origin;
        bool hits;
        float distance;
    };
    // Rays along -y from above: the box spans x in [-1, 1] (scaled) and its top is at y 1.
    const Case straight[] = {{{0.9f, 5, 0}, true, 4}, {{1.1f, 5, 0}, false, 0}, {{0, 5, 0.6f}, false, 0}};
    // From y 5 down to the top at y 1 is a distance of 4. The ray at x 1.1 passes outside the
    // scaled half width of 1, and the one at z 0.6 outside the unscaled half depth of 0.5.
    for (const Case& c : straight) {
        RaycastHit hit;
        EXPECT_EQ(Cast(Ray(c.origin, {0, -1, 0}), hit), c.hits) << c.origin.x << "," << c.origin.z;
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
    // Turned a quarter about y, the long axis lies along z instead.
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    RaycastHit hit;
    // The half widths have swapped: x now reaches only 0.5 and z reaches 1, so 0.9 misses along x
    // and hits along z.
    EXPECT_FALSE(Cast(Ray({0.9f, 5, 0}, {0, -1, 0}), hit));
    EXPECT_TRUE(Cast(Ray({0, 5, 0.9f}, {0, -1, 0}), hit));
    // From the side, the face normal points back at the ray.
    ASSERT_TRUE(Cast(Ray({0, 0.5f, 10}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, SphereScalesItsRadiusAndIgnoresRaysFromInside) {
    GameObject& object = world.engine.CreateGameObject("Ball");
    object.transform().SetPosition({0, 0, 10});
    object.transform().SetLocalScale({1, 3, 1});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;  // 1.5 after the largest scale axis
    RaycastHit hit;
    ASSERT_TRUE(Cast(Ray({1.4f, 0, 0}, {0, 0, 1}), hit));
    // At x 1.4 a sphere of radius 1.5 is entered sqrt(2.25 - 1.96), about 0.54, before its centre,
    // at a distance near 9.46. With the unscaled radius of 0.5 this ray would miss.
    EXPECT_GT(hit.distance, 8.5f);
    ASSERT_TRUE(Cast(Ray({0, 0, 0}, {0, 0, 2}), hit));  // a long direction still measures world units
    // Distance is not a multiple of the direction vector: counted in steps of length 2 it would
    // come out as 4.25.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Cast(Ray({1.6f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Cast(Ray({0, 0, 10}, {0, 0, 1}), hit));  // starts inside
    EXPECT_FALSE(Cast(Ray({0, 0, 20}, {0, 0, 1}), hit));  // behind the origin
}

TEST_F(PhysicsTest, CollapsedOrDirectionlessQueriesMissQuietly) {
    BoxCollider& box = Box({0, 0, 5});
    RaycastHit hit;
    Ray noDirection;
    noDirection.direction = Vector3::zero();
    EXPECT_FALSE(Cast(noDirection, hit));
    // Zero x scale flattens the box into a sheet that contains the ray's own line, a case where
    // dividing by the scale would give no usable number.
    box.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(Cast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

}  // namespace
}  // namespace varnhold::platform
