/*
 * Compares two shortcuts for drawing the field with the slower engine calls they stand for.
 * FieldProjection copies a camera's state once and then projects points; WorldPose combines local
 * transforms from the root down to the leaf. In both tests the engine's own answer is the expected
 * value, so no coordinates are worked out by hand.
 */
#include <gtest/gtest.h>

#include "frontend/window/FieldProjection.h"
#include "frontend/window/WorldPose.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace varnhold {
namespace {

using platform::Vector3;

// The tolerance leaves room for float rounding, which differs because the two ways multiply in a
// different order.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The per-frame snapshot projects as the camera itself does, with y turned down for drawing.
TEST(FieldProjection, ProjectsAsTheCameraDoesWithYDown) {
    platform::Engine engine;
    auto& object = engine.CreateGameObject("Main Camera");
    auto& camera = object.AddComponent<platform::Camera>();
    object.transform().SetPosition({0.5f, -10.6f, -10.0f});
    object.transform().SetEulerAngles({-25.0f, 10.0f, 3.0f});
    camera.fieldOfView = 78.0f;
    camera.SetPixelSize(540, 960);
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        // The projection is a snapshot, so it is built after the camera's mode is switched; one
        // made before the loop would miss the change.
        const FieldProjection projection(camera);
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-4, 7.5f, -2}, Vector3{3, -6, 0.5f}}) {
            const Vector3 expected = camera.WorldToScreenPoint(world);
            const ProjectedPoint got = projection.Project(world);
            EXPECT_NEAR(got.position.x, expected.x, 1e-2f);
            // Screen points count y from the bottom, drawing counts from the top: on a screen 960
            // high, y = 900 becomes 60.
            EXPECT_NEAR(got.position.y, 960.0f - expected.y, 1e-2f);
            EXPECT_NEAR(got.depth, expected.z, 1e-4f);
        }
    }
}

// Composed parent by parent, the walk's frames put points where the transforms do, also under rotated and
// unevenly scaled parents.
TEST(WorldPose, ComposedFramesMatchTheTransformChain) {
    platform::Engine engine;
    auto& root = engine.CreateGameObject("Root");
    auto& middle = engine.CreateGameObject("Middle", &root.transform());
    auto& leaf = engine.CreateGameObject("Leaf", &middle.transform());
    root.transform().SetLocalPosition({1, 2, 3});
    root.transform().SetLocalEulerAngles({-90, 0, 0});
    // Uneven scale above a rotated child shears the child's space. One position, rotation and
    // scale cannot express that, so a pose that kept only those three would fail here.
    root.transform().SetLocalScale({2, 1, 0.5f});
    middle.transform().SetLocalPosition({0, 1.5f, 0});
    middle.transform().SetLocalEulerAngles({10, 70, -20});
    leaf.transform().SetLocalPosition({0.3f, 0.2f, -0.4f});
    leaf.transform().SetLocalScale({0.5f, 0.9f, 0.5f});
    // The order matters: the parent's frame comes first and the child's is applied within it.
    const WorldPose pose = WorldPose{}
                               .Then(WorldPose::Local(root.transform()))
                               .Then(WorldPose::Local(middle.transform()))
                               .Then(WorldPose::Local(leaf.transform()));
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0.5f, -0.5f, 0.5f}, Vector3{-0.5f, 0.25f, 0}})
        ExpectNear(pose.Apply(p), leaf.transform().TransformPoint(p));
    ExpectNear(pose.position(), leaf.transform().position());
}

}  // namespace
}  // namespace varnhold
